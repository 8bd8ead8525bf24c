/*
 * Makes and solves boards of lamps by relying on two facts: a second tap on a lamp undoes the
 * first, and the order of taps does not matter. The constructor taps lamps of a fully lit board,
 * so the same taps solve it, and solution() finds the fewest. press() is the one place where lamps
 * change.
 */
#include <algorithm>

#include "level/puzzles/Kinds.h"

namespace nimbo {
namespace {

/// Lamps that switch together with their neighbours; all must be lit. The state is 1 for a lit lamp.
class Lights : public PuzzleRules {
 public:
  Lights(int difficulty, Dice& dice) : grid_{difficulty == 1 ? 3 : 4, difficulty == 3 ? 4 : 3} {
    addControls("lamp", grid_.size());
    const int taps = 2 + difficulty;
    do {
      start_.assign(grid_.size(), 1);
      const auto order = dice.shuffled(grid_.size());
      // The order has no repeats, so no tap cancels another. The board is drawn again if fewer
      // taps would solve it.
      for (int tap = 0; tap < taps; ++tap) press(start_, order[tap]);
    } while (std::ssize(Lights::solution(start_)) < taps);
  }

  std::optional<PuzzleStep> after(const State& state, int move) const override {
    State next = state;
    press(next, move);
    return PuzzleStep{next, "switch", "Tap the lamp in " + grid_.words(move)};
  }

  bool solved(const State& state) const override { return std::ranges::min(state) == 1; }

  /// The taps in the top row settle all others: below each dark lamp there must be one.
  Moves solution(const State& state) const override {
    std::optional<Moves> best;
    for (int topRow = 0; topRow < 1 << grid_.columns; ++topRow) {
      State now = state;
      Moves moves;
      for (int cell = 0; cell < grid_.size(); ++cell) {
        const auto above = grid_.neighbour(cell, Grid::Up);
        // When a cell's turn comes, it is the last that can still change the lamp above, so that
        // lamp decides. In the top row the bits of topRow decide instead.
        if (above ? now[*above] == 1 : (topRow >> cell & 1) == 0) continue;
        press(now, cell);
        moves.push_back(cell);
      }
      // Only the bottom row can still be dark here. With 4 columns, 16 top rows are tried.
      if (Lights::solved(now) && (!best || moves.size() < best->size())) best = moves;
    }
    return best.value_or(Moves{});
  }

  std::vector<PieceLook> looks(const State& state) const override {
    std::vector<PieceLook> looks;
    looks.reserve(grid_.size());
    for (int cell = 0; cell < grid_.size(); ++cell) {
      looks.push_back({.clip = controls_[cell] + ".lit", .alpha = state[cell]});
    }
    return looks;
  }

 private:
  void press(State& state, int cell) const {
    state[cell] ^= 1;
    for (int direction = 0; direction < 4; ++direction) {
      if (const auto other = grid_.neighbour(cell, direction)) state[*other] ^= 1;
    }
  }

  Grid grid_;
};

}  // namespace

std::unique_ptr<PuzzleRules> makeLights(int difficulty, Dice& dice) {
  return std::make_unique<Lights>(difficulty, dice);
}

}  // namespace nimbo
