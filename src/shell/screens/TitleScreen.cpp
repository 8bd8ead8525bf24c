/*
 * Sets up the main menu each time its screen is entered. The save is brought up to date and stored
 * first, then the panel is built, its badges are chosen and its buttons wired. Without game
 * services, the leaderboard button is taken out last. Buttons either change the screen, call a
 * helper or send a signal for others to handle.
 */
#include "shell/screens/TitleScreen.h"

#include "shell/BuildInfo.h"

namespace nimbo {
namespace {

constexpr int kLevelsBeforeNews = 3;
constexpr Millis kStartDelay = 100ms;

}  // namespace

TitleScreen::TitleScreen(HostRoot& host, MainSave& save, Sounds& sounds, Links& links,
                         LinkConfirm& linkConfirm, ExitPanel& exitPanel, bool gameServices)
    : host_(host),
      save_(save),
      sounds_(sounds),
      links_(links),
      linkConfirm_(linkConfirm),
      exitPanel_(exitPanel),
      gameServices_(gameServices) {
  host_.entered(Screen::Title).connect([this] { enter(); });
}

void TitleScreen::enter() {
  // Only the first entry copies the total into tcoin; doing so again would overwrite its later
  // value.
  if (!save_.IEntered()) {
    save_.IEntered.set(true);
    save_.tcoin.set(save_.totalCoins());
  }
  save_.dontshow_puzzlevar.setUnstored(false);
  save_.GameOpened.set(true);
  save_.MainStorage();

  host_.at("VerTxt").setText("v" + std::string(kVersion));
  host_.at("versiontxt").setText(" v" + std::string(kVersion));
  const Clip& panel = host_.makePanel("title_panel_mc", "titlemc", "Titlepanel");
  showBadges(panel);
  wireButtons(panel);
  if (!gameServices_) leaveOutLeaderboard(panel);
}

void TitleScreen::leaveOutLeaderboard(const Clip& panel) {
  Clip& leaderboard = panel.at("Leadbtn");
  // If the buttons stood at 100, 200 (leaderboard), 300 and 400, half a step would be 50, and the
  // other three would end at 150, 250 and 350, still 100 apart.
  leaderboard.hide();
  // The row of round buttons closes up over the gap, half a step from either side.
  const double halfStep = (panel.at("earnbtn").x() - leaderboard.x()) / 2;
  for (const auto* name : {"Achievebtn", "earnbtn", "moreGames"}) {
    Clip& button = panel.at(name);
    button.setX(button.x() + (button.x() < leaderboard.x() ? halfStep : -halfStep));
  }
}

void TitleScreen::showBadges(const Clip& panel) const {
  const bool hasNews = save_.LearderValue() >= kLevelsBeforeNews;
  panel.at("newsbtn").setVisible(hasNews);
  panel.at("new11").setVisible(hasNews);
  // The badge needs the news button beside it, a running campaign, and get_now not yet set.
  panel.at("exm").setVisible(hasNews && newGamelaunch_ && !save_.get_now());
}

void TitleScreen::wireButtons(const Clip& panel) {
  Scope& scope = host_.screenScope();
  const auto clicking = [&](std::string_view name, Touch touch, Action action) {
    scope.on(panel.at(name), touch, [this, action = std::move(action)] {
      sounds_.btnSoundFun();
      action();
    });
  };
  clicking("Achievebtn", Touch::Tap, [this] { host_.show(Screen::Achieve); });
  clicking("earnbtn", Touch::Tap, [this] { onEarnFun2(); });
  clicking("Leadbtn", Touch::Tap, [this] { showLeaderBoard(); });
  clicking("newsbtn", Touch::Tap, [this] { newsclicked(); });
  clicking("share_btn", Touch::Press, [this] { links_.shareGame(); });

  // The buttons from here on are wired without the click; start plays its own sound after the
  // delay.
  Clip& start = panel.at("start_mc");
  scope.on(start, Touch::Tap, [this, &start] { onclickstartFun(start); });
  scope.on(panel.at("setting_mc"), Touch::Tap, [this] { host_.show(Screen::SettingPanel); });
  scope.on(panel.at("moreGames"), Touch::Tap, [this] { linkConfirm_.onclickmoreGames(); });
  scope.on(panel.at("exitbtn"), Touch::Tap, [this] { exitPanel_.exitFromGame(); });
}

void TitleScreen::onclickstartFun(Clip& button) {
  // A second tap during the 100 ms delay would otherwise start the change of screen twice.
  host_.screenScope().off(button, Touch::Tap);
  // The level map opens on its chapter chooser, unless a level has just been left for it.
  host_.screenScope().after(kStartDelay, [this] {
    sounds_.Playsound1("play");
    host_.show(Screen::GameSelection);
  });
}

}  // namespace nimbo
