#include <algorithm>
#include <array>

#include "level/puzzles/Kinds.h"

namespace nimbo {
namespace {

/// Discs to be stacked on the right peg, never a larger on a smaller. The state is the peg of each
/// disc from the smallest, then the peg whose top disc is lifted.
class Tower : public PuzzleRules {
 public:
  Tower(int difficulty, Dice& dice) : discs_(2 + difficulty) {
    addControls("peg", 3);
    const int fewest = std::array{6, 10, 16}[difficulty - 1];
    for (int moves = 0; moves < fewest || moves > fewest + 3;) {
      start_.assign(discs_ + 1, kNone);
      for (int disc = 0; disc < discs_; ++disc) start_[disc] = dice.below(3);
      moves = static_cast<int>(PuzzleRules::solution(start_).size()) / 2;
    }
  }

  std::optional<PuzzleStep> after(const State& state, int move) const override {
    State next = state;
    const std::string peg = std::string(std::array{"the left", "the middle", "the right"}[move]) + " peg";
    if (state.back() == kNone) {
      if (topOf(state, move) == discs_) return {};
      next.back() = move;
      return PuzzleStep{next, "tick", "Lift the disc from " + peg};
    }
    const int disc = topOf(state, state.back());
    if (topOf(state, move) < disc) return {};
    next[disc] = move;
    next.back() = kNone;
    return PuzzleStep{next, numbered("note", discs_ - 1 - disc), "Drop it on " + peg};
  }

  bool solved(const State& state) const override {
    return std::count(state.begin(), state.end() - 1, 2) == discs_;
  }

  std::vector<PieceLook> looks(const State& state) const override {
    std::vector<PieceLook> looks;
    std::array<int, 3> heights{};
    for (int disc = discs_ - 1; disc >= 0; --disc) {
      const int peg = state[disc];
      const std::string above = numbered("above", peg);
      const bool lifted = state.back() == peg && topOf(state, peg) == disc;
      looks.push_back({.clip = numbered("disc", disc),
                       .slot = lifted ? above : numbered(numbered("place", peg) + '_', heights[peg]++),
                       .via = above});
    }
    return looks;
  }

 private:
  static constexpr int kNone = -1;

  /// The smallest disc on a peg; for an empty one, the number of discs.
  static int topOf(const State& state, int peg) {
    return static_cast<int>(std::find(state.begin(), state.end() - 1, peg) - state.begin());
  }

  int discs_;
};

}  // namespace

std::unique_ptr<PuzzleRules> makeTower(int difficulty, Dice& dice) {
  return std::make_unique<Tower>(difficulty, dice);
}

}  // namespace nimbo
