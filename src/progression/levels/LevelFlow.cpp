/*
 * Moves the player into, between and out of levels while keeping the save in step. `GameLoaded`
 * fixes the level number in `str_` and shows the game page; `loadComple` then takes the loaded
 * level, gives it its slot and starts it. The ways out go through `tearDown`; next and restart
 * leave by `MainMenu` and then call `GameLoaded` again, except after a chapter's last level.
 */
#include "progression/levels/LevelFlow.h"

#include "progression/Chapter.h"

namespace nimbo {
namespace {

/// The key that marks a `LevelSave` as one to resume.
const std::string kSaved = "saved";

bool isBeforePlay(std::string_view scene) {
  return scene == "add" || scene == "start" || scene == "inst" || scene == "empty";
}

}  // namespace

LevelFlow::LevelFlow(HostRoot& host, MainSave& save, LevelBlocks& blocks, Sounds& sounds, LevelMap& map,
                     const AnalyticsEvents& analytics)
    : host_(host), save_(save), blocks_(blocks), sounds_(sounds), map_(map), analytics_(analytics) {
  // A save taken over from elsewhere names another level, into whose slot this one would then be stored.
  save_.restored.connect([this] {
    if (host_.screen() == Screen::GamePage) save_.ssst.setUnstored(str_);
  });
}

void LevelFlow::GameLoaded() {
  str_ = save_.ssst();
  save_.currarr.setUnstored(str_);
  save_.data()["currarr"] = str_;
  save_.arrcurrentLevel.append(str_);
  sounds_.soundOff();
  host_.show(Screen::GamePage);
  save_.MainStorage();
}

void LevelFlow::loadComple(std::unique_ptr<Level> loaded) {
  sounds_.soundOff();
  save_.arrWaitingRemove.addOnce(str_);
  save_.MainStorage();
  Level& level = host_.addLevel(std::move(loaded));
  host_.commonObj().pausevar = false;
  try {
    level.getAccess(blocks_.slot(str_));
    analytics_.logLevelStartEvent(str_);
    // Without the `saved` mark there is nothing to resume, so the level is reset first.
    if (lookup(*level.data(), kSaved).isNull()) {
      level.resets();
      level.clear();
    }
    level.showScene("game");
  } catch (...) {
    host_.removeLevel();
    sounds_.soundOff();
    throw;
  }
  handedOver();
}

void LevelFlow::MainMenu() {
  tearDown();
  map_.openAt(str_);
  host_.show(Screen::GameSelection);
}

void LevelFlow::MainMenu1() {
  tearDown();
  host_.show(Screen::Title);
}

void LevelFlow::mcNextagnfn() {
  sounds_.btnSoundFun();
  if (str_ == kChapters.at(chapterOf(str_)).last) {
    tearDown();
    host_.show(Screen::GameSelection);
    return;
  }
  save_.arrcurrentLevel.removeLast();
  MainMenu();
  // `GameLoaded` takes its level from `ssst`, so this must come first: from level 4 it starts 5.
  save_.ssst.setUnstored(str_ + 1);
  GameLoaded();
}

void LevelFlow::reset_btnFun() {
  sounds_.btnSoundFun();
  host_.level()->removel();
  host_.level()->data()->erase(kSaved);
  MainMenu();
  GameLoaded();
}

void LevelFlow::tearDown() {
  sounds_.soundOff();
  if (Level* level = host_.level()) {
    // Copied, as the scene is needed again after the level has been removed.
    const std::string scene = level->scene();
    if (scene == "cong") {
      // `Completion::recordCompleted` has emptied the slot of a completed level, so its data is
      // not stored here, which would fill the slot again.
      level->clear();
    } else {
      // A level left before play is stored too, but without `removel`, and it asks for no
      // autosave.
      if (!isBeforePlay(scene)) level->removel();
      blocks_.storeData1(level->data());
    }
    host_.commonObj().pausevar = true;
    host_.removeLevel();
    levelLeft();
    if (!isBeforePlay(scene)) autoSaveDue();
  }
  sounds_.mainplaysound();
}

}  // namespace nimbo
