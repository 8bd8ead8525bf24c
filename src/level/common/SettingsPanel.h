#pragma once

#include "level/LevelSounds.h"
#include "level/Scenes.h"
#include "level/common/CommonCode.h"

namespace nimbo {

/// The in-level settings: the two sound switches, the level skip and the ways out. Play is paused
/// while the panel is open.
class SettingsPanel {
 public:
  SettingsPanel(Stage& stage, LevelHost& host, CommonCode& common, Scenes& scenes, const LevelSounds& sounds);

  bool isOpen() const { return mcSettings_->parent() != nullptr; }
  void open();
  void close();

  /// The host's answer to the level-skip button.
  Signal<bool> skipAnswered;

 private:
  void showSwitches();

  LevelHost& host_;
  CommonCode& common_;
  Scenes& scenes_;
  const LevelSounds& sounds_;
  Scope scope_;
  ClipPtr mcSettings_;
};

}  // namespace nimbo
