#include <algorithm>
#include <array>
#include <numeric>

#include "level/puzzles/Kinds.h"

namespace nimbo {
namespace {

/// A picture cut into tiles that slide into a gap. The state is the cell of each tile; the last tile
/// is the gap, and shows only when the picture is whole.
class Tiles : public PuzzleRules {
 public:
  Tiles(int difficulty, Dice& dice) : grid_{3, difficulty == 1 ? 2 : 3}, gap_(grid_.size() - 1) {
    addControls("tile", gap_);
    start_.resize(grid_.size());
    std::iota(start_.begin(), start_.end(), 0);
    const int disorder = std::array{7, 10, 14}[difficulty - 1];
    while (Tiles::movesAtLeast(start_) < disorder) {
      if (const auto step = Tiles::after(start_, dice.below(gap_))) start_ = step->state;
    }
  }

  std::optional<PuzzleStep> after(const State& state, int move) const override {
    if (grid_.distance(state[move], state[gap_]) != 1) return {};
    State next = state;
    std::swap(next[move], next[gap_]);
    return PuzzleStep{next, "slide", numbered("Slide tile ", move)};
  }

  bool solved(const State& state) const override { return std::ranges::is_sorted(state); }

  std::vector<PieceLook> looks(const State& state) const override {
    std::vector<PieceLook> looks{{.clip = numbered("tile", gap_), .alpha = solved(state)}};
    for (int tile = 0; tile < gap_; ++tile) {
      looks.push_back({.clip = controls_[tile], .slot = numbered("cell", state[tile])});
      looks.push_back({.clip = controls_[tile] + ".badge", .alpha = !solved(state)});
    }
    return looks;
  }

 private:
  int movesAtLeast(const State& state) const override {
    int total = 0;
    for (int tile = 0; tile < gap_; ++tile) total += grid_.distance(state[tile], tile);
    return total;
  }

  Grid grid_;
  int gap_;
};

}  // namespace

std::unique_ptr<PuzzleRules> makeTiles(int difficulty, Dice& dice) {
  return std::make_unique<Tiles>(difficulty, dice);
}

}  // namespace nimbo
