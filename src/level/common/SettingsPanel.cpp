/*
 * Wires the buttons of the settings clip once, in the constructor, and afterwards only attaches
 * that clip to the scene "Smc" or removes it. Whether the panel is open is read from the clip's
 * parent, so no separate flag has to be kept in step. open() and close() form a pair around the
 * pause of play, and the two switches are redrawn from the host's settings rather than from a
 * state of their own.
 */
#include "level/common/SettingsPanel.h"

namespace nimbo {
namespace {

/// A button that only passes its touch on to the host.
struct Forwarder {
  const char* button;
  Touch touch;
  void (LevelHost::*operation)();
};

constexpr Forwarder kForwarders[] = {
    {"storebtn", Touch::Press, &LevelHost::store_reset},  {"home_btn", Touch::Press, &LevelHost::GotoTitle},
    {"level_btn", Touch::Press, &LevelHost::GotoLevels},  {"exit_btn1", Touch::Press, &LevelHost::exitFun},
    {"sharebtn", Touch::Press, &LevelHost::share_btnFun}, {"reset_btn", Touch::Tap, &LevelHost::reset_btnFun},
    {"mailwex", Touch::Tap, &LevelHost::EmailWex1c},      {"fbwex", Touch::Tap, &LevelHost::FbWex1c},
    {"instawex", Touch::Tap, &LevelHost::InstaWex1c},     {"tweetwex", Touch::Tap, &LevelHost::TweetWex1c},
    {"watsappwex", Touch::Tap, &LevelHost::WatsappWex1c},
};

}  // namespace

SettingsPanel::SettingsPanel(Stage& stage, LevelHost& host, CommonCode& common, Scenes& scenes,
                             const LevelSounds& sounds)
    : host_(host),
      common_(common),
      scenes_(scenes),
      sounds_(sounds),
      scope_(stage),
      mcSettings_(host.getClass("Settings_panel")) {
  const Clip& panel = *mcSettings_;
  for (const Forwarder& forwarder : kForwarders) {
    // The lambda keeps a reference to the table row, which stays valid because the table has
    // static storage. A table local to the constructor would leave it dangling.
    scope_.on(panel.at(forwarder.button), forwarder.touch,
              [this, &forwarder] { (host_.*forwarder.operation)(); });
  }
  scope_.on(panel.at("close_sound"), Touch::Press, [this] { close(); });
  scope_.on(panel.at("rate_btn"), Touch::Press, [this] {
    // Closing first ends the pause before the host is asked to do anything else.
    close();
    host_.rateusFun();
  });
  // Of the clicks on both sides of the effects switch, exactly one is heard.
  scope_.on(panel.at("btnMute"), Touch::Tap, [this] {
    sounds_.click();
    host_.setEffctsound(!host_.effctsound());
    sounds_.click();
    showSwitches();
  });
  scope_.on(panel.at("btnMute1"), Touch::Tap, [this] {
    sounds_.click();
    host_.setBgsoundon(!host_.bgsoundon());
    sounds_.click();
    showSwitches();
    sounds_.gamesound();
  });
  scope_.on(panel.at("Levelskip"), Touch::Press, [this] {
    sounds_.click();
    // The panel stays open here; the answer only goes out through `skipAnswered`.
    host_.skipThisLevel(host_.walkNO(), scope_.guard([this](bool granted) { skipAnswered(granted); }));
  });
}

void SettingsPanel::open() {
  scenes_.at("Smc").add(mcSettings_, "mcSettings");
  sounds_.click();
  common_.Menupausegame();
  showSwitches();
}

void SettingsPanel::close() {
  // Without this test, a close while the panel is not shown would end a pause that the panel had
  // not begun.
  if (!isOpen()) return;
  common_.funpausegame();
  mcSettings_->remove();
}

void SettingsPanel::showSwitches() {
  // On both switches frame 1 shows "on" and frame 2 "off".
  mcSettings_->at("btnMute").gotoAndStop(host_.effctsound() ? 1 : 2);
  mcSettings_->at("btnMute1").gotoAndStop(host_.bgsoundon() ? 1 : 2);
}

}  // namespace nimbo
