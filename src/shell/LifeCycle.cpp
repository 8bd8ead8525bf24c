/*
 * Pauses and resumes the game around the pop-up; coming to the front restores only the frame rate,
 * and the rest waits for the player's tap.
 */
#include "shell/LifeCycle.h"

namespace nimbo {
namespace {

// Pausing and resuming both ask this, so on these four scenes a level gets neither `removel` nor
// `resume`.
bool isInPlay(const Level& level) {
  const std::string scene = level.scene();
  return scene != "add" && scene != "cong" && scene != "start" && scene != "inst";
}

}  // namespace

LifeCycle::LifeCycle(HostRoot& host, Device& device, MainSave& save, LevelBlocks& blocks, Sounds& sounds)
    : host_(host),
      device_(device),
      save_(save),
      blocks_(blocks),
      sounds_(sounds),
      popupMc_(host.at("popupMc")),
      scope_(host.stage()) {
  scope_.on(popupMc_.at("continu"), Touch::Tap, [this] { continueFun(); });
}

void LifeCycle::deActivate() {
  // Both tests rely on the order of `Screen`: `GameServices` to `Tables` fall between them and
  // return.
  if (host_.screen() <= Screen::AdvertSetUp) return device_.quit();
  if (host_.screen() < Screen::Preloader) return;
  host_.stage().leave();
  popupMc_.show();
  save_.currarr.store();
  save_.effctsound.store();
  save_.bgsoundon.store();
  if (Level* level = host_.level()) pauseLevel(*level);
  save_.MainStorage();
  // Last, so that sounds begun by the steps above stop too.
  sounds_.soundOff();
}

void LifeCycle::pauseLevel(Level& level) {
  host_.stage().setFrameRate(0);
  host_.commonObj().pausevar = true;
  blocks_.storeData1(level.data());
  if (isInPlay(level)) level.removel();
}

void LifeCycle::Activate() { host_.stage().setFrameRate(kFrameRate); }

void LifeCycle::continueFun() {
  sounds_.soundOff();
  if (host_.screen() < Screen::Preloader) return;
  popupMc_.hide();
  host_.stage().setFrameRate(kFrameRate);
  if (Level* level = host_.level(); level == nullptr) {
    sounds_.mainplaysound();
  } else if (isInPlay(*level)) {
    level->resume();
  }
}

}  // namespace nimbo
