#pragma once

#include <optional>

#include "level/LevelSave.h"
#include "level/Scenes.h"

namespace nimbo {

/// The first-play tutorial: an overlay with one frame a step, a question whether to be guided, and a
/// finish panel. In a level that has no overlay it does nothing.
class Tutorial {
 public:
  Tutorial(Stage& stage, LevelHost& host, Scenes& scenes, LevelSave& save);

  /// The level has a tutorial, and the game's is not done.
  bool offered() const { return overlay_ != nullptr && !host_.Tutvar(); }
  /// Offered, and not finished in this play-through.
  bool running() const { return offered() && !save_.flag("puzzlesolved16"); }
  int step() const { return save_.number("puzzlesolved20"); }
  /// Saves the step and sets the overlay to it, without showing or hiding that.
  void setStep(int step);

  /// Asks, once, whether the player wants the guided tutorial, in which every hint is free.
  void ask();
  /// Opens the finish panel, whose button ends the tutorial for the whole game.
  void tut_finish();

  void hide();
  /// Every entry of the first room starts over at step 2.
  void enterFirstRoom();
  /// The tap that gets past whatever it shows.
  std::optional<Move> nextMove() const;

 private:
  void tutFun();
  void answer(bool guided);

  LevelHost& host_;
  Scenes& scenes_;
  LevelSave& save_;
  Scope scope_;
  Clip* overlay_;
};

}  // namespace nimbo
