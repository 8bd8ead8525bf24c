#pragma once

#include "platform/Device.h"
#include "shell/HostRoot.h"
#include "shell/Sounds.h"
#include "shell/save/LevelBlocks.h"

namespace nimbo {

/// Pauses and saves when the game goes to the background or an advert covers it, and resumes from the
/// pause pop-up `popupMc`.
class LifeCycle {
 public:
  LifeCycle(HostRoot& host, Device& device, MainSave& save, LevelBlocks& blocks, Sounds& sounds);

  /// Pauses. During the first three screens it quits instead, and until the preloader it does nothing.
  void deActivate();
  /// The game is in front again; it stays paused until `continueFun`.
  void Activate();
  /// Resumes the level, or on the menus their music.
  void continueFun();
  bool isPaused() const { return popupMc_.visible(); }

 private:
  void pauseLevel(Level& level);

  HostRoot& host_;
  Device& device_;
  MainSave& save_;
  LevelBlocks& blocks_;
  Sounds& sounds_;
  Clip& popupMc_;
  Scope scope_;
};

}  // namespace nimbo
