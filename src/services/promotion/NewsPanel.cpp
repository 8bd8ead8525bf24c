/*
 * Draws the news panel from two counters in the save, the campaign's state and the latest known
 * version. Entering frame 1 runs setUp, which wires the close button and leaves the panel hidden;
 * NewsFun then picks the layout, fills the bars, wires their taps and shows the result. A tap on
 * one of the two game bars opens the game on show, may raise that bar's counter, and goes through
 * redraw back to NewsFun, so the panel moves on while it stays open. The counters also decide when
 * the second layout and, without a newer version, the update box appear.
 */
#include "services/promotion/NewsPanel.h"

#include <algorithm>

#include "services/update/UpdateNotice.h"

namespace nimbo {
namespace {

constexpr int kSecondLayoutFrom = 11;  ///< `fpromonews2` from which the panel shows its frame 2.
constexpr int kPassageFrame = 3;
constexpr double kDimmed = 0.3;

}  // namespace

// The frame of the clip less one is the index here, so the clip must have no more frames than the
// table has entries, or at() throws on a tap. The size is also the ceiling of `fpromonews1` and
// the value from which the update box shows without a newer version; adding a game moves both.
const std::array<OtherGame, 19> kFirstBarGames{{
    {"https://store.example/tidepool-tales", "Tidepool Tales"},
    {"https://store.example/mothlight-manor", "Mothlight Manor"},
    {"https://store.example/cog-and-clover", "Cog and Clover"},
    {"https://store.example/bramble-bakery", "Bramble Bakery"},
    {"https://store.example/starwhistle", "Starwhistle"},
    {"https://store.example/acorn-post", "Acorn Post"},
    {"https://store.example/fizzwicks-flasks", "Fizzwick's Flasks"},
    {"https://store.example/emberdelve", "Emberdelve"},
    {"https://store.example/thistle-compass", "Thistle Compass"},
    {"https://store.example/honeyhop-hollow", "Honeyhop Hollow"},
    {"https://store.example/keyhole-orchard", "Keyhole Orchard"},
    {"https://store.example/lanternfall-lane", "Lanternfall Lane"},
    {"https://store.example/rubyroot-mine", "Rubyroot Mine"},
    {"https://store.example/clockwork-cove", "Clockwork Cove"},
    {"https://store.example/prism-peak", "Prism Peak"},
    {"https://store.example/windjar-isle", "Windjar Isle"},
    {"https://store.example/carrot-capers", "Carrot Capers"},
    {"https://store.example/cheesewick-tower", "Cheesewick Tower"},
    {"https://store.example/magnet-marsh", "Magnet Marsh"},
}};

const std::array<OtherGame, 5> kSecondBarGames{{
    {"https://store.example/sapphire-sails", "Sapphire Sails"},
    {"https://store.example/broomhollow", "Broomhollow"},
    {"https://store.example/tumbleton-ticket", "Tumbleton Ticket"},
    {"https://store.example/emerald-loom", "Emerald Loom"},
    {"https://store.example/fishhook-fjord", "Fishhook Fjord"},
}};

NewsPanel::NewsPanel(HostRoot& host, MainSave& save, Sounds& sounds, Device& device, Links& links,
                     const AnalyticsEvents& analytics, const NewGameCampaign& campaign,
                     std::string CurrentVer)
    : host_(host),
      save_(save),
      sounds_(sounds),
      device_(device),
      links_(links),
      analytics_(analytics),
      campaign_(campaign),
      CurrentVer_(std::move(CurrentVer)),
      panel_(host.at("Newspanel")),
      scope_(host.stage()) {
  scope_.onFrame(panel_, 1, [this] { setUp(); });
  scope_.onFrame(panel_, kPassageFrame, [this] { panel_.gotoAndStop(1); });
  host.entered(Screen::Preloader).connect([this] { panel_.hide(); });
  // The frame listeners wait for the panel to move; this call puts it into its closed state
  // straight away.
  setUp();
}

bool NewsPanel::newerVersion() const { return isNewerVersion(version1(), CurrentVer_); }

void NewsPanel::setUp() {
  panel_.stop();
  panel_.hide();
  scope_.on(panel_.at("close_btn"), Touch::Press, [this] {
    sounds_.btnSoundFun();
    panel_.hide();
  });
  const bool newer = newerVersion();
  Clip& box = panel_.at("newupdate");
  box.at("updtxt").gotoAndStop(newer ? 2 : 1);
  box.at("updatemc").setAlpha(newer ? 1 : kDimmed);
  // With a newer version the box's visibility is left alone here, because NewsFun shows the box in
  // that case whatever the counter says.
  if (!newer) box.setVisible(save_.fpromonews1() >= static_cast<int>(kFirstBarGames.size()));
}

void NewsPanel::newsclicked() {
  sounds_.btnSoundFun();
  NewsFun();
}

void NewsPanel::NewsFun() {
  // The order matters: setUp hides the panel when frame 1 is entered, so show has to come after
  // the jump.
  panel_.gotoAndStop(1);
  panel_.show();
  if (save_.fpromonews2() >= kSecondLayoutFrom) {
    panel_.gotoAndStop(2);
    panel_.show();
  }

  Clip& gamebar = panel_.at("gamebar");
  gamebar.hide();
  if (campaign_.newgameswf() && campaign_.launched()) {
    gamebar.show();
    Clip& holder = gamebar.at("ic");
    // The holder is emptied first so that drawing the panel again does not pile icons on each
    // other. The campaign may be on with no icon found, and then the bar shows with an empty
    // holder.
    holder.removeChildren();
    if (campaign_.iconmc()) holder.add(campaign_.iconmc());
    scope_.on(gamebar.at("N1"), Touch::Press, [this] { gotonewgame(); });
  }

  panel_.at("Lnews").showLanguage();
  Clip& bar1 = panel_.at("gamebar1");
  Clip& bar2 = panel_.at("gamebar2");
  // A counter beyond the last frame shows the last game.
  bar1.at("m1").gotoAndStop(std::clamp(save_.fpromonews1(), 1, bar1.at("m1").length()));
  bar2.at("m1").gotoAndStop(std::clamp(save_.fpromonews2(), 1, bar2.at("m1").length()));
  scope_.on(bar1.at("N1"), Touch::Press, [this] { gamebar1Fun(); });
  scope_.on(bar2.at("N1"), Touch::Press, [this] { gamebar2Fun(); });
  for (Clip* bar : {&gamebar, &bar1, &bar2}) {
    for (const char* text : {"txt1", "txt2", "N1.txt"}) bar->at(text).showLanguage();
  }

  Clip& box = panel_.at("newupdate");
  Clip& update = box.at("updatemc");
  if (newerVersion()) {
    // A newer version is always offered, whatever hid the box before it was known.
    box.show();
    box.at("updtxt").gotoAndStop(2);
    update.setAlpha(1);
    scope_.on(update, Touch::Press, [this] { updatenewversion(); });
  } else {
    box.setVisible(save_.fpromonews1() >= static_cast<int>(kFirstBarGames.size()));
    update.setAlpha(kDimmed);
    scope_.off(update, Touch::Press);
    box.at("updtxt").gotoAndStop(1);
  }
  for (const char* text : {"updtxt.txt", "updatemc", "tx1"}) box.at(text).showLanguage();

  Clip& reach = panel_.at("reach");
  if (!gamebar.visible()) {
    reach.show();
    reach.at("mailwex").show();
    // The tap handler outlives this call, so it owns its `open` by value; `reach` is captured by
    // reference only in the helper, which is used up before NewsFun returns.
    const auto clicking = [this, &reach](const char* name, Action open) {
      scope_.on(reach.at(name), Touch::Tap, [this, open = std::move(open)] {
        sounds_.btnSoundFun();
        open();
      });
    };
    clicking("mailwex", [this] { links_.EmailWex1c(); });
    clicking("fbwex", [this] { links_.FbWex1c(); });
    clicking("instawex", [this] { links_.InstaWex1c(); });
    clicking("tweetwex", [this] { links_.TweetWex1c(); });
    // The messaging link opens before the click.
    scope_.on(reach.at("watsappwex"), Touch::Tap, [this] {
      links_.WatsappWex1c();
      sounds_.btnSoundFun();
    });
  } else {
    // The new-game bar takes the reach box's place.
    reach.hide();
  }
}

// The game comes from the frame on show, not from the counter, so the link matches what the player
// sees even when the counter was clamped. With 19 frames, a counter of 18 opens entry 17 and rises
// to 19; redraw then shows the last game, and the update box appears even without a newer version.
// From there the counter stays at 19.
void NewsPanel::gamebar1Fun() {
  sounds_.btnSoundFun();
  const OtherGame& game = kFirstBarGames.at(static_cast<std::size_t>(panel_.at("gamebar1.m1").frame() - 1));
  device_.openLink(std::string(game.link));
  analytics_.logMoreGameNewsEvent(std::string(game.name));
  if (save_.fpromonews1() < static_cast<int>(kFirstBarGames.size())) save_.fpromonews1.add(1);
  save_.fpromonews1.set(save_.fpromonews1());
  redraw();
}

void NewsPanel::gamebar2Fun() {
  sounds_.btnSoundFun();
  const OtherGame& game = kSecondBarGames.at(static_cast<std::size_t>(panel_.at("gamebar2.m1").frame() - 1));
  device_.openLink(std::string(game.link));
  analytics_.logMoreGameNewsEvent(std::string(game.name));
  // This counter runs on past the five games, up to the value that turns on the second layout.
  // With five frames in the clip, a counter of 7 is drawn as frame 5, so the tap opens entry 4 and
  // leaves 8; the tap that turns 10 into 11 makes the redraw choose frame 2.
  if (save_.fpromonews2() < kSecondLayoutFrom) save_.fpromonews2.add(1);
  redraw();
}

void NewsPanel::redraw() {
  panel_.gotoAndStop(kPassageFrame);
  NewsFun();
}

void NewsPanel::gotonewgame() {
  device_.openLink(campaign_.newGamelaunchLink1());
  sounds_.btnSoundFun();
  analytics_.logMoreGamesEvent("more_newspage");
  analytics_.logMoreGameTitlePage(campaign_.NewgameNameId());
}

void NewsPanel::updatenewversion() {
  // Asked again at the tap, since `version1` is called afresh each time and its answer can differ
  // from the one the panel was drawn with.
  if (!newerVersion()) return;
  links_.Ratingfun1();
  sounds_.btnSoundFun();
}

}  // namespace nimbo
