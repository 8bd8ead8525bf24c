#pragma once

#include "progression/map/LevelMap.h"
#include "shell/HostRoot.h"
#include "shell/Sounds.h"
#include "shell/analytics/AnalyticsEvents.h"
#include "shell/save/LevelBlocks.h"

namespace nimbo {

/// The way into a level and every way out of it: start, hand-over, next, restart, and the one teardown that
/// saves the level and unloads it.
class LevelFlow {
 public:
  LevelFlow(HostRoot& host, MainSave& save, LevelBlocks& blocks, Sounds& sounds, LevelMap& map,
            const AnalyticsEvents& analytics);

  /// A level has begun to play.
  Signal<> handedOver;
  /// A level has been unloaded.
  Signal<> levelLeft;
  /// The level just left was in play or completed, so the cloud copy is due.
  Signal<> autoSaveDue;

  /// Starts level `ssst`, from the level map.
  void GameLoaded();
  /// Gives a level that has just loaded its saved state and lets it play. When that throws, it is removed.
  void loadComple(std::unique_ptr<Level> loaded);

  /// Leaves the level for the level map.
  void MainMenu();
  /// Leaves the level for the title screen.
  void MainMenu1();
  /// Goes on to the next level, or from the last of a chapter to the chapter chooser.
  void mcNextagnfn();
  /// Throws the level's progress away and loads it again.
  void reset_btnFun();

 private:
  void tearDown();

  HostRoot& host_;
  MainSave& save_;
  LevelBlocks& blocks_;
  Sounds& sounds_;
  LevelMap& map_;
  const AnalyticsEvents& analytics_;
  int str_ = 0;  ///< The level started last.
};

}  // namespace nimbo
