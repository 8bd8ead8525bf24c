#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "level/puzzles/PuzzleRules.h"

namespace nimbo {

/// The names that level files give the kinds of puzzle.
std::vector<std::string> puzzleKinds();

/// A puzzle in play: the rules of its kind and how far the player has got. It knows nothing of the
/// stage; a `PuzzleBoard` shows it. The same kind, difficulty and seed always give the same puzzle.
class Puzzle {
 public:
  /// Throws `std::invalid_argument` for an unknown kind or a difficulty that is not 1, 2 or 3.
  Puzzle(std::string_view kind, int difficulty, std::uint32_t seed);

  const PuzzleRules& rules() const { return *rules_; }
  const PuzzleRules::State& state() const { return state_; }
  bool solved() const { return rules_->solved(state_); }

  /// Nothing when the move is not allowed or the puzzle is solved already.
  std::optional<PuzzleStep> play(int move);
  void reset() { state_ = rules_->start(); }
  /// Plays the solution, for a puzzle that was skipped or solved earlier.
  void finish();

  /// The moves that solve it from here.
  PuzzleRules::Moves solution() const { return rules_->solution(state_); }
  /// The same as English sentences; a move that is repeated is one sentence.
  std::vector<std::string> walkthrough() const;

 private:
  std::shared_ptr<const PuzzleRules> rules_;
  PuzzleRules::State state_;
};

}  // namespace nimbo
