/*
 * Solves and shows a picture puzzle in which a swap takes two taps: the first stores the piece in
 * the last entry of the state, the second exchanges its cell with that of the piece tapped and
 * clears the entry. Moves name pieces, not cells, so a control keeps its number wherever its piece
 * stands.
 */
#include <algorithm>

#include "level/puzzles/Kinds.h"

namespace nimbo {
namespace {

/// A picture whose pieces change places two at a time. The state is the cell of each piece, then the
/// piece that is picked up.
class Swap : public PuzzleRules {
 public:
  Swap(int difficulty, Dice& dice) : grid_{difficulty == 1 ? 3 : 4, difficulty == 3 ? 4 : 3} {
    addControls("tile", grid_.size());
    // One cycle through all cells leaves no piece at home.
    const auto order = dice.shuffled(grid_.size());
    start_.assign(grid_.size() + 1, kNone);
    // With the order 2, 0, 1, piece 2 starts in cell 0, piece 0 in cell 1 and piece 1 in cell 2.
    for (int i = 0; i < grid_.size(); ++i) start_[order[i]] = order[(i + 1) % grid_.size()];
  }

  std::optional<PuzzleStep> after(const State& state, int move) const override {
    State next = state;
    const int held = state.back();
    // Tapping the held piece again swaps it with itself, which just puts it down.
    next.back() = held == kNone ? move : kNone;
    if (held == kNone) return PuzzleStep{next, "tick", "Pick the piece in " + grid_.words(state[move])};
    std::swap(next[held], next[move]);
    return PuzzleStep{next, "slide", "Swap it with " + grid_.words(state[move])};
  }

  // The cells are all different, so sorted means that each piece is in the cell of its own number.
  // The last entry is no cell and is left out.
  bool solved(const State& state) const override { return std::is_sorted(state.begin(), state.end() - 1); }

  Moves solution(const State& state) const override {
    Moves moves;
    for (State now = state; !solved(now); now = after(now, moves.back())->state) {
      if (now.back() != kNone) {
        // The held piece belongs in the cell of its own number, so the tap goes to the piece
        // standing there. The last entry holds that number too, but the search meets the piece
        // first. From cells 1, 2, 0 the taps are 0, 2, 1, 2.
        moves.push_back(static_cast<int>(std::ranges::find(now, now.back()) - now.begin()));
      } else {
        // The state is unsolved here, so a stray piece is found before the cells end.
        int stray = 0;
        while (now[stray] == stray) ++stray;
        moves.push_back(stray);
      }
    }
    return moves;
  }

  std::vector<PieceLook> looks(const State& state) const override {
    std::vector<PieceLook> looks;
    for (int piece = 0; piece < grid_.size(); ++piece) {
      const bool held = piece == state.back();
      looks.push_back(
          {.clip = controls_[piece], .slot = numbered("cell", state[piece]), .scale = held ? 0.88 : 1});
      looks.push_back({.clip = controls_[piece] + ".held", .alpha = held});
      looks.push_back(
          {.clip = controls_[piece] + ".badge", .alpha = state[piece] == piece && !solved(state)});
    }
    return looks;
  }

 private:
  static constexpr int kNone = -1;

  Grid grid_;
};

}  // namespace

std::unique_ptr<PuzzleRules> makeSwap(int difficulty, Dice& dice) {
  return std::make_unique<Swap>(difficulty, dice);
}

}  // namespace nimbo
