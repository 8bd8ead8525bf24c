#pragma once

#include "level/LevelSave.h"
#include "level/LevelSounds.h"
#include "level/Scenes.h"

namespace nimbo {

/// The level's own title, "start", which follows a replay: play, or with a saved game the choice
/// between a new game and that one.
class TitleScene {
 public:
  TitleScene(LevelHost& host, Scenes& scenes, LevelSave& save, const LevelSounds& sounds)
      : host_(host), scenes_(scenes), save_(save), sounds_(sounds) {}

  void startHandler();
  void updateCoins();
  Move nextMove() const;

 private:
  void play(bool anew);

  LevelHost& host_;
  Scenes& scenes_;
  LevelSave& save_;
  const LevelSounds& sounds_;
};

}  // namespace nimbo
