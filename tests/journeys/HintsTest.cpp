#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "platform/net/HttpClient.h"
#include "support/Player.h"

namespace nimbo::test {
namespace {

using testing::HasSubstr;

/// Rooms and close-ups, where the hint button gives hints; the story scenes are played on.
bool givesHints(const std::string& scene) {
  return scene.starts_with("main") || scene.starts_with("iner") ||
         (scene.starts_with("zoom") && scene.size() == 5);
}

std::optional<Point> whereShown(Driver& game, std::string_view path) {
  const Clip* clip = game.clip(path);
  if (clip == nullptr || !clip->shown()) return std::nullopt;
  return clip->toStage().map(Point{});
}

/// Where the hand of a demonstration goes: the point farthest from where it starts.
Point handDestination(Driver& game) {
  const Point start = *whereShown(game, "Hand_mc1");
  Point farthest = start;
  for (int sample = 0; sample < 20; ++sample) {
    game.wait(50ms);
    const Point now = *whereShown(game, "Hand_mc1");
    const auto distance = [&](Point p) { return std::hypot(p.x - start.x, p.y - start.y); };
    if (distance(now) > distance(farthest)) farthest = now;
  }
  return farthest;
}

/// The scroll arrow of the strip on which an item hint glows.
std::optional<std::string> glowingArrow(Driver& game) {
  const auto glow = whereShown(game, "hintGlow");
  if (!glow || !game.shown("InvenHintpath_mc")) return std::nullopt;
  for (const char* arrow : {"mcUpLeft", "mcDownRight"}) {
    if (game.clip(arrow)->bounds().contains(*glow)) return arrow;
  }
  return std::nullopt;
}

TEST(Hints, AloneLeadThroughLevel1) {
  Player player;
  player.seed({{"Tutvar", true}});
  Driver& game = player.toTitle();
  player.startLevel(1);

  int presses = 0;
  std::vector<std::string> followed;
  while (game.scene() != "cong") {
    ASSERT_LT(presses, 60) << "the hints go round in circles: " << testing::PrintToString(followed);
    if (!givesHints(*game.scene())) {
      game.levelPlayer().playUntil([&] { return game.scene() == "cong" || givesHints(*game.scene()); });
      continue;
    }
    game.until([&] { return game.finger().canTouch("mcGamePlayUI.Bg_hint"); }, "the hint button");
    ++presses;
    game.tap("mcGamePlayUI.Bg_hint");
    game.wait(200ms);
    const std::string scene = *game.scene();
    if (whereShown(game, "Hand_mc1")) {
      const Point from = *whereShown(game, "hintGlow1");
      const Point to = handDestination(game);
      followed.push_back(scene + ": drag");
      game.finger().dragBetween(from, to);
    } else if (const auto arrow = glowingArrow(game)) {
      // The strip scrolls while its arrow is held, until the item comes into view.
      followed.push_back(scene + ": hold");
      game.press(*arrow);
      game.until([&] { return !game.shown("InvenHintpath_mc") || !glowingArrow(game); }, "the item");
      game.release();
      continue;
    } else if (const auto glow = whereShown(game, "hintGlow")) {
      followed.push_back(scene + ": tap");
      game.finger().tapAt(*glow);
    } else if (const auto item = whereShown(game, "hintGlow1")) {
      followed.push_back(scene + ": item");
      game.finger().tapAt(*item);
    } else {
      FAIL() << "the hint button shows nothing in " << scene;
    }
    game.wait(1500ms);
  }
  EXPECT_TRUE(game.shown("mcGameCong"));
  EXPECT_EQ(game.field("totalCoins"), 10) << "hints are free in level 1";
  EXPECT_GT(player.saved().at("SarrShownHint").list()->size(), 5U);
  EXPECT_FALSE(player.saved().at("ZSarrShownHint").list()->empty());
}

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
  game.events();
  game.tap("mcGamePlayUI.video_hint");
  EXPECT_EQ(game.text("mcWalkthrough.txtCoins"), "10");
  game.tap("mcWalkthrough.btnConfirm");
  EXPECT_EQ(game.field("totalCoins"), 0);
  const std::vector<std::string> links = only(Outgoing::Kind::Link, game.events());
  ASSERT_EQ(links.size(), 1U);
  ASSERT_TRUE(links[0].ends_with("/walkthrough/1.html")) << links[0];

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
  EXPECT_TRUE(picture.body.starts_with("RIFF"));

  game.tap("mcGamePlayUI.video_hint");
  EXPECT_EQ(game.clip("mcWalkthrough")->frame(), 3) << "bought once, it opens again free";
  game.tap("mcWalkthrough.btnConfirm");
  EXPECT_EQ(only(Outgoing::Kind::Link, game.events()), links);
  EXPECT_EQ(game.field("totalCoins"), 0);
}

}  // namespace
}  // namespace nimbo::test
