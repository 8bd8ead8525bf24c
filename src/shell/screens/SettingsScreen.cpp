/*
 * Shows the settings panel and turns taps into changes of the save, calls to other parts, or
 * signals. enter() builds the panel, wires its buttons and then calls refresh(), which draws the
 * state from the save and the sign-in flag. The switches change the save first and call refresh()
 * afterwards, so the panel never keeps a state of its own.
 */
#include "shell/screens/SettingsScreen.h"

#include "shell/links/ContactPanels.h"

namespace nimbo {

SettingsScreen::SettingsScreen(HostRoot& host, MainSave& save, Sounds& sounds, Links& links,
                               PrivacyNotice& privacy, const AnalyticsEvents& analytics, bool gameServices)
    : host_(host),
      save_(save),
      sounds_(sounds),
      links_(links),
      privacy_(privacy),
      analytics_(analytics),
      gameServices_(gameServices) {
  host_.entered(Screen::SettingPanel).connect([this] { enter(); });
  save_.restored.connect([this] { refresh(); });
}

void SettingsScreen::setSignedIn(bool signedIn) {
  signedIn_ = signedIn;
  refresh();
}

void SettingsScreen::enter() {
  // The notice keeps its handlers in a scope of its own, not the screen's, so it has to be closed
  // here.
  privacy_.close();
  const Clip& panel = host_.makePanel("settingPanels_mc", "SMmc1", "settingPanels");
  // Without the row of the game services, the rating button moves up into it.
  if (!gameServices_) panel.at("rate_mc").setY(panel.at("gplayLogin").y());
  wireButtons(panel);
  refresh();
  sounds_.btnSoundFun();
  save_.effctsound.store();
  save_.bgsoundon.store();
  save_.MainStorage();
}

void SettingsScreen::wireButtons(const Clip& panel) {
  const auto clicking = [&](std::string_view name, Action action) {
    // The action moves into the handler, which runs long after this function has returned.
    host_.screenScope().on(panel.at(name), Touch::Tap, [this, action = std::move(action)] {
      sounds_.btnSoundFun();
      action();
    });
  };
  clicking("close_btn", [this] { host_.show(Screen::Title); });
  clicking("LangBtn", [this] { host_.show(Screen::LangBg); });
  clicking("pribtn", [this] { privacy_.ShowPrivacyPop(); });
  clicking("rate_mc", [this] {
    analytics_.logRatingEvent("Setting_MC");
    links_.Ratingfun1();
  });
  clicking("gplayLogin", [this] { login(); });
  clicking("switchAcc1", [this] { SwitchBetweenAccounts(); });
  clicking("LoadcloudSave", [this] { CheckSnapShots(); });
  clicking("btnMute", [this] { effectfun(); });
  forEachContactButton(links_, Links::Copies::InOrder, clicking);
  host_.screenScope().on(panel.at("bgsnd_btn"), Touch::Tap, [this] { bgSoundfun(); });
}

void SettingsScreen::effectfun() {
  save_.effctsound.set(!save_.effctsound());
  save_.MainStorage();
  refresh();
}

void SettingsScreen::bgSoundfun() {
  save_.bgsoundon.set(!save_.bgsoundon());
  save_.MainStorage();
  refresh();
  if (save_.bgsoundon()) {
    sounds_.mainplaysound();
  } else {
    sounds_.soundOff();
  }
  // The signal carries the opposite of the switch: music on sends false.
  CheckToMuteAD(!save_.bgsoundon());
}

void SettingsScreen::refresh() const {
  // A restored save or a change of sign-in can arrive on another screen; enter() draws the current
  // state later.
  if (host_.screen() != Screen::SettingPanel) return;
  const Clip& panel = host_.at("settingPanels");
  panel.at("btnMute").gotoAndStop(save_.effctsound() ? 1 : 2);
  panel.at("bgsnd_btn").gotoAndStop(save_.bgsoundon() ? 1 : 2);
  // At most one of the two pairs shows: signed out it is gplayLogin, signed in switchAcc1, and
  // without game services neither.
  for (const auto* name : {"gplayLogin", "ctxt7"}) panel.at(name).setVisible(gameServices_ && !signedIn_);
  for (const auto* name : {"switchAcc1", "ctxt7a"}) panel.at(name).setVisible(gameServices_ && signedIn_);
  panel.at("LoadcloudSave").setVisible(gameServices_);
}

}  // namespace nimbo
