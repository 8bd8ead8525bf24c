/*
 * Grows a tree of pipes from a spring, gives each pipe random turns and lets the player turn them
 * back. layout_ holds the openings as made and never changes during play; a state adds quarter
 * turns to it, and turned() joins the two. wet() follows the water for a given state, and the
 * start, the sounds, the looks and solved() all depend on its answer.
 */
#include <algorithm>
#include <array>
#include <bit>

#include "level/puzzles/Kinds.h"

namespace nimbo {
namespace {

/// Pipes that turn, until water from the spring reaches every one. The state is the quarter turns of
/// each pipe away from the layout that they were made in.
class Pipes : public PuzzleRules {
 public:
  Pipes(int difficulty, Dice& dice)
      : grid_{3 + difficulty, difficulty == 1 ? 3 : 4}, spring_(grid_.columns + grid_.columns / 2) {
    addControls("pipe", grid_.size());
    layOut(dice);
    start_.resize(grid_.size());
    do {
      // The spring always counts as wet, so at most two other pipes hold water at the start.
      for (int& turns : start_) turns = dice.below(4);
    } while (std::ranges::count(wet(start_), true) > 3);
  }

  std::optional<PuzzleStep> after(const State& state, int move) const override {
    State next = state;
    next[move] = (next[move] + 1) % 4;
    const bool flowsFurther = std::ranges::count(wet(next), true) > std::ranges::count(wet(state), true);
    return PuzzleStep{next, flowsFurther ? "splash" : "ratchet", "Turn the pipe in " + grid_.words(move)};
  }

  bool solved(const State& state) const override { return std::ranges::count(wet(state), false) == 0; }

  Moves solution(const State& state) const override {
    Moves moves;
    for (int cell = 0; cell < grid_.size(); ++cell) {
      // Compares openings, not turns, so that a straight pipe at 1 needs one more turn and not
      // three. Other arrangements may wet every pipe too; this one aims for the layout.
      for (int turns = state[cell]; turned(layout_[cell], turns) != layout_[cell]; ++turns)
        moves.push_back(cell);
    }
    return moves;
  }

  std::vector<PieceLook> looks(const State& state) const override {
    std::vector<PieceLook> looks{{.clip = "spring", .slot = controls_[spring_]}};
    const auto reached = wet(state);
    for (int cell = 0; cell < grid_.size(); ++cell) {
      const auto [shape, turns] = shapeOf(layout_[cell]);
      const std::string& pipe = controls_[cell];
      looks.push_back({.clip = pipe + ".tube", .rotation = 90 * (turns + state[cell]), .frame = shape + 1});
      looks.push_back({.clip = pipe + ".water", .alpha = reached[cell]});
    }
    return looks;
  }

 private:
  /// One bit for each direction in which a pipe is open.
  using Openings = unsigned;

  static Openings turned(Openings openings, int turns) {
    // Rotates four bits, moving each opening to the next direction: a tee 0b1011 becomes 0b0111
    // after one turn.
    return (openings << turns % 4 | openings >> (4 - turns % 4)) & 0b1111;
  }

  /// Which of the drawn shapes (end, straight, bend, tee) has these openings, after how many turns.
  static std::pair<int, int> shapeOf(Openings openings) {
    constexpr std::array<Openings, 4> kShapes{0b0001, 0b0101, 0b0011, 0b1011};
    // Counts through four turns of each shape: 0b1010 is found at look 5, a straight pipe turned
    // once. No openings or four would run past the last shape, and at() would throw.
    int look = 0;
    while (turned(kShapes.at(look / 4), look % 4) != openings) ++look;
    return {look / 4, look % 4};
  }

  /// Grows a tree from the spring, in which no pipe has more than three openings.
  void layOut(Dice& dice) {
    do {
      layout_.assign(grid_.size(), 0);
      for (int attempt = 0; attempt < 100 * grid_.size(); ++attempt) {
        const int cell = dice.below(grid_.size());
        const int direction = dice.below(4);
        const auto other = grid_.neighbour(cell, direction);
        // Only the spring or a pipe already joined to it may branch, and only into an empty cell,
        // so the pipes stay connected and form no loop.
        const bool canBranch = (cell == spring_ || layout_[cell] != 0) && std::popcount(layout_[cell]) < 3;
        if (!canBranch || !other || layout_[*other] != 0) continue;
        layout_[cell] |= 1u << direction;
        layout_[*other] |= 1u << Grid::opposite(direction);
      }
    } while (std::ranges::min(layout_) == 0 || std::popcount(layout_[spring_]) < 2);
  }

  std::vector<bool> wet(const State& state) const {
    const auto opens = [&](int cell, int direction) {
      return turned(layout_[cell], state[cell]) >> direction & 1;
    };
    std::vector<bool> reached(grid_.size());
    std::vector<int> front{spring_};
    while (!front.empty()) {
      const int cell = front.back();
      front.pop_back();
      reached[cell] = true;
      for (int direction = 0; direction < 4; ++direction) {
        const auto other = grid_.neighbour(cell, direction);
        // Water passes only where both pipes open towards each other.
        if (other && !reached[*other] && opens(cell, direction) && opens(*other, Grid::opposite(direction))) {
          front.push_back(*other);
        }
      }
    }
    return reached;
  }

  Grid grid_;
  // Must stay below grid_, whose columns its initializer reads.
  int spring_;
  std::vector<Openings> layout_;
};

}  // namespace

std::unique_ptr<PuzzleRules> makePipes(int difficulty, Dice& dice) {
  return std::make_unique<Pipes>(difficulty, dice);
}

}  // namespace nimbo
