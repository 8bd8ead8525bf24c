/*
 * Plays levels by pressing the hint button and doing what appears, then checks what hints cost and
 * how a walkthrough is bought. pressHint sorts what came on show into a Shown value, follow turns
 * that value into touches, and playOnToHints plays through scenes where givesHints is false. The
 * tests repeat these three steps until the scene is "cong" or the wanted hint comes up, and they
 * cap the presses, so a hint that leads nowhere fails the test instead of looping forever. Coins
 * are read both from the running game and from the save.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>

#include "platform/net/HttpClient.h"
#include "support/Player.h"

namespace nimbo::test {
namespace {

using testing::HasSubstr;

/// Rooms and close-ups, where the hint button gives hints; the story scenes are played on.
bool givesHints(const std::string& scene) {
  // The length test admits one-digit close-ups alone: "zoom4" has five characters and gives hints,
  // while "zoom41" has six and is played on as story.
  return scene.starts_with("main") || scene.starts_with("iner") ||
         (scene.starts_with("zoom") && scene.size() == 5);
}

// A missing clip and a hidden one both give nullopt, so callers use the result as a test for being
// shown as well as a position. The position is the clip's own origin mapped to the stage.
std::optional<Point> whereShown(Driver& game, std::string_view path) {
  const Clip* clip = game.clip(path);
  if (clip == nullptr || !clip->shown()) return std::nullopt;
  return clip->toStage().map(Point{});
}

/// Where the hand of a demonstration goes: the point farthest from where it starts.
Point handDestination(Driver& game) {
  // The hand must be on show here and stay so for all 20 samples of 50 ms, one second in total,
  // because the position is dereferenced unchecked.
  const Point start = *whereShown(game, "Hand_mc1");
  Point farthest = start;
  for (int sample = 0; sample < 20; ++sample) {
    game.wait(50ms);
    const Point now = *whereShown(game, "Hand_mc1");
    const auto distance = [&](Point p) { return std::hypot(p.x - start.x, p.y - start.y); };
    // Only a larger distance replaces the result, so samples taken while the hand stands still or
    // travels back do no harm.
    if (distance(now) > distance(farthest)) farthest = now;
  }
  return farthest;
}

/// The scroll arrow of the strip on which an item hint glows.
std::optional<std::string> glowingArrow(Driver& game) {
  // An arrow counts as glowing when the glow's origin lies within its bounds while
  // InvenHintpath_mc is shown. The glow alone is not enough, since it also marks plain places to
  // tap.
  const auto glow = whereShown(game, "hintGlow");
  if (!glow || !game.shown("InvenHintpath_mc")) return std::nullopt;
  for (const char* arrow : {"mcUpLeft", "mcDownRight"}) {
    if (game.clip(arrow)->bounds().contains(*glow)) return arrow;
  }
  return std::nullopt;
}

/// What a press of the hint button shows.
enum class Shown { Nothing, Hand, Arrow, Glow, ItemGlow };

// Lets a failed comparison print words instead of a number. The names are indexed by the
// enumerator's value, so they must keep the order of Shown.
std::ostream& operator<<(std::ostream& out, Shown shown) {
  constexpr const char* kNames[] = {"nothing", "a hand", "an arrow", "a glow", "an item's glow"};
  return out << kNames[static_cast<int>(shown)];
}

// The order of the checks matters. An arrow hint shows hintGlow as well, so testing for Glow first
// would hide every Arrow, and a hand comes with the hintGlow1 that alone would mean ItemGlow.
Shown pressHint(Driver& game) {
  game.until([&] { return game.finger().canTouch("mcGamePlayUI.Bg_hint"); }, "the hint button");
  game.tap("mcGamePlayUI.Bg_hint");
  game.wait(200ms);
  if (whereShown(game, "Hand_mc1")) return Shown::Hand;
  if (glowingArrow(game)) return Shown::Arrow;
  if (whereShown(game, "hintGlow")) return Shown::Glow;
  return whereShown(game, "hintGlow1") ? Shown::ItemGlow : Shown::Nothing;
}

/// Does what the hint shows, as a player would.
void follow(Driver& game, Shown shown) {
  // Acts on the screen as it is now, so it must run right after the pressHint that returned the
  // value; the positions are looked up again and dereferenced.
  switch (shown) {
    case Shown::Hand: {
      // The drag starts at the glowing item, not at the hand. Its position is taken first because
      // finding the destination lets a second of play go by.
      const Point from = *whereShown(game, "hintGlow1");
      game.finger().dragBetween(from, handDestination(game));
      break;
    }
    case Shown::Arrow:
      // The strip scrolls while its arrow is held, until the item comes into view.
      game.press(*glowingArrow(game));
      // The finger stays down until the glow has left the arrow. The case then returns without the
      // closing wait, as the next press is what reveals the item's own hint.
      game.until([&] { return !game.shown("InvenHintpath_mc") || !glowingArrow(game); }, "the item");
      game.release();
      return;
    case Shown::Glow:
      game.finger().tapAt(*whereShown(game, "hintGlow"));
      break;
    case Shown::ItemGlow:
      game.finger().tapAt(*whereShown(game, "hintGlow1"));
      break;
    case Shown::Nothing:
      // FAIL returns from this function alone, which is why follow returns void; the calling loop
      // goes on until its own limit on presses.
      FAIL() << "the hint button shows nothing in " << *game.scene();
  }
  // Gives the touched thing time to play out before the caller looks at the scene or presses
  // again.
  game.wait(1500ms);
}

/// Plays the scenes without hints, the story, on to the next that has them.
void playOnToHints(Driver& game) {
  // The test for "cong" is needed because givesHints is false there too, and play would otherwise
  // not stop at the end of the level.
  game.levelPlayer().playUntil([&] { return game.scene() == "cong" || givesHints(*game.scene()); });
}

/// A player in the first room of level 1.
struct InLevel1 {
  InLevel1() {
    player.seed({{"Tutvar", true}});
    player.toTitle();
    player.startLevel(1);
    playOnToHints(*player);
  }
  Player player;
};

// No coins are seeded, so the 10 expected at the end is the balance a new save starts with,
// untouched by the hints.
TEST(Hints, AloneLeadThroughLevel1) {
  InLevel1 play;
  Driver& game = *play.player;
  int presses = 0;
  while (game.scene() != "cong") {
    // Counting comes before comparing, so at most 59 hints are followed and the 60th press fails
    // the test.
    ASSERT_LT(++presses, 60) << "the hints go round in circles";
    follow(game, pressHint(game));
    if (!givesHints(*game.scene())) playOnToHints(game);
  }
  EXPECT_TRUE(game.shown("mcGameCong"));
  EXPECT_EQ(game.field("totalCoins"), 10) << "hints are free in level 1";
  EXPECT_GT(play.player.saved().at("SarrShownHint").list()->size(), 5U);
  EXPECT_FALSE(play.player.saved().at("ZSarrShownHint").list()->empty());
}

TEST(Hints, AloneLeadThroughTheLevelsDescribedByData) {
  // Levels 2 and 3 are played whatever levelSpread picks. One that it returns as well is played
  // twice, with a new Player each time.
  std::vector<int> levels{2, 3};
  std::ranges::copy(levelSpread(7), std::back_inserter(levels));
  for (const int level : levels) {
    SCOPED_TRACE(level);
    Player player;
    player.seed({{"Tutvar", true}, {"totalCoins", 100}, {"arrWaitingRemove", openLevels()}});
    player.toTitle();
    player.startLevel(level);
    Driver& game = *player;
    playOnToHints(game);
    for (int presses = 0; game.scene() != "cong";) {
      ASSERT_LT(++presses, 150) << "the hints go round in circles";
      follow(game, pressHint(game));
      if (!givesHints(*game.scene())) playOnToHints(game);
    }
    EXPECT_LT(game.field("totalCoins").toInt(), 100) << "hints cost coins here";
  }
}

TEST(Hints, TheButtonComesBackWhenAHandIsInterrupted) {
  InLevel1 play;
  Driver& game = *play.player;
  Shown shown = pressHint(game);
  // The loop's step presses again after follow has acted on the previous hint, so it ends with a
  // hand on show that nobody has followed yet.
  for (int presses = 0; shown != Shown::Hand; shown = pressHint(game)) {
    ASSERT_LT(++presses, 60) << "no hint shows a hand";
    follow(game, shown);
  }
  // The scroll arrow has to come last: it moves the strip, so the next press gives an arrow and
  // not a hand, and a further round would fail at its first assertion. It opens no panel, hence
  // the empty closing tap.
  const std::vector<std::pair<std::string, std::string>> interruptions = {
      {"settings_btn", "close_sound"}, {"mcGamePlayUI.coinT", "mcEarnCoins.closebtn"}, {"mcDownRight", ""}};
  for (const auto& [interruption, closing] : interruptions) {
    game.wait(300ms);
    ASSERT_TRUE(game.shown("Hand_mc1")) << interruption;
    game.tap(interruption);
    if (!closing.empty()) game.tap(closing);
    EXPECT_FALSE(game.shown("Hand_mc1")) << interruption;
    // Besides showing that the button works again, this press brings back the hand that the next
    // round interrupts.
    shown = pressHint(game);
    EXPECT_NE(shown, Shown::Nothing) << "after " << interruption;
  }
  EXPECT_EQ(shown, Shown::Arrow) << "the strip has moved the item out of view";
  follow(game, shown);
  EXPECT_EQ(pressHint(game), Shown::Hand);
}

// The callback writes into result, which is declared before request and so outlives it. An answer
// that takes longer than the 100 ms leaves result as it was constructed.
HttpResult fetch(Driver& game, const std::string& url) {
  HttpResult result;
  const HttpRequest request =
      game.game().http().get(url, [&result](HttpResult got) { result = std::move(got); });
  game.wait(100ms);
  return result;
}

TEST(Walkthrough, BoughtInLevel1OpensItsSolutionStepByStep) {
  Player player;
  player.seed({{"Tutvar", true}});
  Driver& game = player.toTitle();
  player.startLevel(1);
  game.levelPlayer().playUntil([&] { return game.scene() == "main1"; });
  // Reading the events empties them, so the links collected below come from the purchase alone.
  game.events();
  game.tap("mcGamePlayUI.video_hint");
  EXPECT_EQ(game.text("mcWalkthrough.txtCoins"), "10");
  game.tap("mcWalkthrough.btnConfirm");
  // The price of 10 uses up the whole starting balance, so the second opening further down can
  // succeed only if it is free.
  EXPECT_EQ(game.field("totalCoins"), 0);
  const std::vector<std::string> links = only(Outgoing::Kind::Link, game.events());
  ASSERT_EQ(links.size(), 1U);
  ASSERT_TRUE(links[0].ends_with("/walkthrough/1.html")) << links[0];

  // Cutting "1.html" off the link leaves the address up to "/walkthrough/", under which the
  // language pages and the pictures are fetched.
  const std::string folder = links[0].substr(0, links[0].size() - std::string("1.html").size());
  const HttpResult chooser = fetch(game, links[0]);
  ASSERT_TRUE(chooser.ok()) << chooser.error;
  for (const char* page : {"en/1.html", "ar/1.html", "th/1.html"}) {
    EXPECT_THAT(chooser.body, HasSubstr(page));
    const HttpResult steps = fetch(game, folder + page);
    ASSERT_TRUE(steps.ok()) << page;
    EXPECT_GT(std::ranges::count(steps.body, '\n'), 40) << "a picture a line";
  }
  const HttpResult picture = fetch(game, folder + "1/001.webp");
  ASSERT_TRUE(picture.ok());
  // A WebP file is a RIFF container and starts with these four letters.
  EXPECT_TRUE(picture.body.starts_with("RIFF"));

  game.tap("mcGamePlayUI.video_hint");
  EXPECT_EQ(game.clip("mcWalkthrough")->frame(), 3) << "bought once, it opens again free";
  game.tap("mcWalkthrough.btnConfirm");
  EXPECT_EQ(only(Outgoing::Kind::Link, game.events()), links);
  EXPECT_EQ(game.field("totalCoins"), 0);
}

/// The balance as the head-up display shows it and as the main save holds it on disk.
std::pair<std::string, Value> balance(Player& player) {
  return {player->text("mcGamePlayUI.coinT.txtCoins"), player.saved().at("totalCoins")};
}

TEST(Hints, ShortOfCoinsAVideoPaysAndTheNextPressGetsTheHint) {
  Player player("[services]\ngame_services = false\npush = false\n");
  player.seed({{"Tutvar", true}, {"totalCoins", 1}, {"tcoin", 1}});
  player.toTitle().tap("consentForm.accept");
  player.startLevel(2);
  Driver& game = *player;
  playOnToHints(game);

  // The first new hint takes the one coin; the next finds none.
  for (int presses = 0;; ++presses) {
    ASSERT_LT(presses, 30) << "no hint is paid for";
    const Shown shown = pressHint(game);
    // The loop leaves before follow, since a press that opens the panel has no hint to act on and
    // follow fails on Shown::Nothing.
    if (game.shown("mcHintPuzzle")) break;
    follow(game, shown);
    if (!givesHints(*game.scene())) playOnToHints(game);
  }
  EXPECT_EQ(balance(player), std::pair(std::string("0"), Value(0)));
  EXPECT_EQ(game.text("mcHintPuzzle.coint"), "0");

  game.tap("mcHintPuzzle.adbtn");
  game.untilShown("advert");
  game.wait(5s);
  game.tap("advert.close");
  game.wait(1s);
  EXPECT_FALSE(game.shown("mcHintPuzzle")) << "the coin is enough, so the panel has made way";
  // Display and save are compared as one pair, so both must have gone from 0 to 1. The next press
  // takes that coin and brings both back to 0.
  EXPECT_EQ(balance(player), std::pair(std::string("1"), Value(1)));

  EXPECT_NE(pressHint(game), Shown::Nothing);
  EXPECT_FALSE(game.shown("mcHintPuzzle"));
  EXPECT_EQ(balance(player), std::pair(std::string("0"), Value(0)));
}

}  // namespace
}  // namespace nimbo::test
