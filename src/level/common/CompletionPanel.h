#pragma once

#include "level/LevelContract.h"
#include "level/Scenes.h"

namespace nimbo {

/// The stars and the score of a completion after so many seconds of play.
LevelResult resultOf(int seconds, bool skipped);

/// The panel of the scene "cong", with the stars, the time and the level's own replay button.
class CompletionPanel {
 public:
  CompletionPanel(LevelHost& host, Scenes& scenes) : host_(host), scenes_(scenes) {}

  /// Null in every other scene.
  Clip* mcGameCong() const { return scenes_.gameMc().find("congUI.mcGameCong"); }
  void show(const LevelResult& result);
  void updateCoins();

  Signal<> replayPressed;

 private:
  LevelHost& host_;
  Scenes& scenes_;
};

}  // namespace nimbo
