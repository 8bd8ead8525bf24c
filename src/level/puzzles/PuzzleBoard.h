#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "level/Move.h"
#include "level/puzzles/Puzzle.h"
#include "platform/display/Scope.h"

namespace nimbo {

/// Shows a puzzle on a clip made from the template "puzzle", and plays it by taps on that clip. It
/// serves every kind: it moves the clips that the rules name to the looks that the rules give them.
/// A clip that the board lacks is passed over, since boards come in downloaded level files.
class PuzzleBoard {
 public:
  struct Events {
    std::function<void(const std::string&)> sound;
    Action solved;      ///< With the move that solves it.
    Action celebrated;  ///< When the player has had a moment to see it solved.
  };

  /// The puzzle must outlive the board. One that is solved already is shown so, without events.
  PuzzleBoard(Stage& stage, Clip& board, Puzzle& puzzle, Events events);

  /// Back to the start, unless it is solved.
  void reset();
  /// Shows it solved, without the events `solved` and `celebrated`.
  void skip();

  /// The solver's next tap, with a path that begins with the board's name; a wait while pieces move
  /// and once it is solved.
  Move nextMove() const;

  /// The two text hints: what the puzzle asks, and a way to go about it.
  std::string rule() const { return hint("rule"); }
  std::string tip() const { return hint("tip"); }

 private:
  void tapped(int move, Clip& control);
  void refuse(Clip& control);
  void show(Millis duration);
  void showPiece(Clip& piece, const PieceLook& look, Millis duration);
  void demonstrate();
  void celebrate();
  std::string hint(std::string_view name) const;

  ClipPtr board_;
  Puzzle& puzzle_;
  Events events_;
  Scope scope_;
  Scope demonstration_;
  Millis restsAt_{0};
};

}  // namespace nimbo
