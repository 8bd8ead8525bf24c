#pragma once

#include <array>
#include <optional>

#include "level/LevelSave.h"
#include "level/LevelSounds.h"
#include "level/Scenes.h"

namespace nimbo {

struct PuzzleScene {
  std::string_view label;
  std::string_view key;  ///< Non-zero once the puzzle is solved or skipped.
  int solvedValue;
};

/// Puzzles 1 to 3.
inline constexpr std::array kPuzzleScenes{PuzzleScene{"zoom41", "puzzle4", 3},
                                          PuzzleScene{"zoom42", "puzzle8", 1},
                                          PuzzleScene{"zoom43", "puzzle12", 3}};

/// The panel around a puzzle, with its skip, hint, video, reset and back buttons, and the paid skip.
class PuzzlePanel {
 public:
  PuzzlePanel(Stage& stage, LevelHost& host, Scenes& scenes, LevelSave& save, const LevelSounds& sounds);

  /// The puzzle whose scene was entered last; 0 before any.
  int videoID1() const { return videoID1_; }
  bool solved(int puzzle) const { return save_.flag(kPuzzleScenes.at(puzzle - 1).key); }
  /// Records a puzzle as solved and leaves only the back button on its panel.
  void markSolved(int puzzle);

  /// Builds the panel in the puzzle scene on show.
  void skipCount1();
  void close();
  void updateCoins();
  /// The tap that closes the confirmation, if it is open.
  std::optional<Move> nextMove() const;

  Signal<> backPressed;
  Signal<> hintPressed;
  Signal<int> textHintPressed;
  Signal<int> resetPressed;
  Signal<int> skipped;

 private:
  void add_skip1fun();
  void requestSkip();
  bool paidBefore() const;
  void closeConfirmation();

  LevelHost& host_;
  Scenes& scenes_;
  LevelSave& save_;
  const LevelSounds& sounds_;
  Scope scope_;
  ClipPtr skippanels_;
  ClipPtr puzzleSkip1_;  ///< The confirmation.
  int videoID1_ = 0;
};

}  // namespace nimbo
