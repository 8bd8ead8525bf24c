#include <algorithm>

#include "level/puzzles/Kinds.h"

namespace nimbo {
namespace {

/// A round picture in rings that turn. Beyond the first difficulty a ring drags another along; the
/// rings form a chain, so they can be set one after another. The state is each ring's turn, from the
/// outside in.
class Rings : public PuzzleRules {
 public:
  Rings(int difficulty, Dice& dice) : linked_(difficulty > 1), chain_{0, 1, 2} {
    if (difficulty == 2) chain_.push_back(3);
    while (difficulty == 3 && std::ranges::is_sorted(chain_)) chain_ = dice.shuffled(4);
    addControls("ring", static_cast<int>(chain_.size()));
    for (std::size_t ring = 0; ring < chain_.size(); ++ring) start_.push_back(1 + dice.below(kSteps - 1));
  }

  std::optional<PuzzleStep> after(const State& state, int move) const override {
    State next = state;
    next[move] = (next[move] + 1) % kSteps;
    const auto dragged = std::ranges::find(chain_, move) + 1;
    if (linked_ && dragged != chain_.end()) next[*dragged] = (next[*dragged] + 1) % kSteps;
    return PuzzleStep{next, "ratchet", numbered("Counting from the outside, turn ring ", move)};
  }

  bool solved(const State& state) const override { return std::ranges::max(state) == 0; }

  Moves solution(const State& state) const override {
    Moves moves;
    State now = state;
    for (const int ring : chain_) {
      for (; now[ring] != 0; now = after(now, ring)->state) moves.push_back(ring);
    }
    return moves;
  }

  std::vector<PieceLook> looks(const State& state) const override {
    std::vector<PieceLook> looks;
    for (std::size_t ring = 0; ring < state.size(); ++ring) {
      looks.push_back({.clip = controls_[ring], .rotation = state[ring] * 360.0 / kSteps});
    }
    return looks;
  }

 private:
  static constexpr int kSteps = 6;

  bool linked_;
  std::vector<int> chain_;  ///< Each ring drags the next.
};

}  // namespace

std::unique_ptr<PuzzleRules> makeRings(int difficulty, Dice& dice) {
  return std::make_unique<Rings>(difficulty, dice);
}

}  // namespace nimbo
