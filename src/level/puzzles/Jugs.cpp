#include <algorithm>
#include <array>

#include "level/puzzles/Kinds.h"

namespace nimbo {
namespace {

/// Three jugs, poured until the one is empty or the other full, to leave a marked amount in the
/// largest. The state is what each holds, then the jug that is lifted.
class Jugs : public PuzzleRules {
 public:
  Jugs(int difficulty, Dice& dice) {
    addControls("jug", 3);
    for (int pours = 0; pours < 1 + 2 * difficulty || pours > 2 + 2 * difficulty;) {
      const int small = 2 + dice.below(4);
      const int middle = small + 1 + dice.below(kLargest - 2 * small);
      capacities_ = {std::min(kLargest, small + middle + dice.below(2)), middle, small};
      wanted_ = 1 + dice.below(capacities_[0] - 1);
      const int inMiddle = dice.below(middle);
      const int inSmall = dice.below(small);
      start_ = {capacities_[0] - inMiddle - inSmall, inMiddle, inSmall, kNone};
      // All the water can always be poured back, so there is no dead end if that state is none.
      const bool safe = !PuzzleRules::solution({capacities_[0], 0, 0, kNone}).empty();
      pours = safe ? static_cast<int>(PuzzleRules::solution(start_).size()) / 2 : 0;
    }
  }

  std::optional<PuzzleStep> after(const State& state, int move) const override {
    State next = state;
    const int lifted = state.back();
    const std::string jug = std::string(std::array{"the large", "the middle", "the small"}[move]) + " jug";
    if (lifted == kNone) {
      if (state[move] == 0) return {};
      next.back() = move;
      return PuzzleStep{next, "pot", "Lift " + jug};
    }
    next.back() = kNone;
    if (lifted == move) return PuzzleStep{next, "pot", "Put down " + jug};
    const int amount = std::min(state[lifted], capacities_[move] - state[move]);
    if (amount == 0) return {};
    next[lifted] -= amount;
    next[move] += amount;
    return PuzzleStep{next, "pour", "Pour it into " + jug};
  }

  bool solved(const State& state) const override { return state[0] == wanted_; }

  std::vector<PieceLook> looks(const State& state) const override {
    std::vector<PieceLook> looks{
        {.clip = "wanted", .shift = Point{0, -kMeasure * wanted_}, .number = wanted_}};
    for (int index = 0; index < 3; ++index) {
      const std::string& jug = controls_[index];
      const bool lifted = state.back() == index;
      looks.push_back(
          {.clip = jug + ".body", .shift = Point{0, lifted ? -26.0 : 0}, .rotation = lifted ? 4 : 0});
      looks.push_back({.clip = jug + ".glass", .frame = capacities_[index]});
      looks.push_back(
          {.clip = jug + ".water", .shift = Point{0, -kMeasure * state[index]}, .alpha = state[index] > 0});
      looks.push_back({.clip = jug + ".amount", .number = state[index]});
      looks.push_back({.clip = jug + ".capacity", .number = capacities_[index]});
    }
    return looks;
  }

 private:
  static constexpr int kNone = -1;
  static constexpr int kLargest = 12;
  /// The height of one measure of water, as the board draws it.
  static constexpr double kMeasure = 25;

  std::array<int, 3> capacities_{};
  int wanted_ = 0;
};

}  // namespace

std::unique_ptr<PuzzleRules> makeJugs(int difficulty, Dice& dice) {
  return std::make_unique<Jugs>(difficulty, dice);
}

}  // namespace nimbo
