/*
 * A puzzle whose state holds one place per weight: shelf, left pan or right pan. A move sends one
 * weight on to its next place, and looks() derives the whole picture, tilt included, from the
 * state alone. The constructor draws weights until the base class finds a solution, so it needs
 * the controls and the start state set up first.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "level/puzzles/Kinds.h"

namespace nimbo {
namespace {

/// Weights to be shared between two pans so that the scales balance. The state is where each weight is.
class Balance : public PuzzleRules {
 public:
  Balance(int difficulty, Dice& dice) {
    const int count = 3 + difficulty;
    addControls("weight", count);
    start_.assign(count, kShelf);
    do {
      // Difficulty 1 takes 4 weights from a shuffle of 8. The shuffle must not be shorter than
      // `count`, or resize() would fill up with zeros.
      weights_ = dice.shuffled(3 + 5 * difficulty);
      weights_.resize(count);
      for (int& weight : weights_) ++weight;
      std::ranges::sort(weights_);
    } while (PuzzleRules::solution(start_).empty());
  }

  std::optional<PuzzleStep> after(const State& state, int move) const override {
    State next = state;
    // The places form a ring, so a weight on the left pan gets back to the shelf in two moves, by
    // way of the right one.
    next[move] = (next[move] + 1) % 3;
    const char* where = std::array{" back", " on the left pan", " on the right pan"}[next[move]];
    return PuzzleStep{next, "clank", "Put the " + std::to_string(weights_[move]) + where};
  }

  bool solved(const State& state) const override {
    // The shelf has to be empty, as otherwise two empty pans would already count as balanced.
    return std::ranges::count(state, kShelf) == 0 && load(state, kLeft) == load(state, kRight);
  }

  std::vector<PieceLook> looks(const State& state) const override {
    const int surplus = load(state, kRight) - load(state, kLeft);
    // A positive tilt means that the right side is heavier. A surplus of 4 gives 3 + 2 = 5
    // degrees, and from 12 on it stays at 9. Zero is handled apart, because the formula would
    // still tilt the beam by 3.
    const double tilt = surplus == 0 ? 0 : std::copysign(std::min(3 + 0.5 * std::abs(surplus), 9.0), surplus);
    const double drop = kArm * std::sin(tilt * std::numbers::pi / 180);
    // The pans move by equal and opposite amounts, about 17.4 at 5 degrees, and the weights on
    // them get the same shift.
    const std::array<Point, 3> shifts{{{0, 0}, {0, -drop}, {0, drop}}};

    std::vector<PieceLook> looks{{.clip = "beam", .rotation = tilt},
                                 {.clip = "leftPan", .shift = shifts[kLeft]},
                                 {.clip = "rightPan", .shift = shifts[kRight]},
                                 {.clip = "leftLoad", .number = load(state, kLeft)},
                                 {.clip = "rightLoad", .number = load(state, kRight)}};
    std::array<int, 3> stacked{};
    // The weights are sorted in ascending order, so going backwards puts the heaviest in a pan's
    // slot 0 and lighter ones after it. On the shelf each weight keeps the slot of its own index,
    // and the others do not move up when it leaves.
    for (int weight = static_cast<int>(weights_.size()) - 1; weight >= 0; --weight) {
      const int place = state[weight];
      const char* stem = std::array{"shelf", "left", "right"}[place];
      looks.push_back({.clip = controls_[weight],
                       .slot = numbered(stem, place == kShelf ? weight : stacked[place]++),
                       .shift = shifts[place],
                       .number = weights_[weight]});
    }
    return looks;
  }

 private:
  // The values index the arrays in after() and looks() and are cycled modulo 3, so their order and
  // number must match those.
  enum Place { kShelf, kLeft, kRight };

  /// From the pivot to a pan's hook, as the board draws it.
  static constexpr double kArm = 200;

  int load(const State& state, Place pan) const {
    int total = 0;
    for (std::size_t weight = 0; weight < weights_.size(); ++weight) {
      if (state[weight] == pan) total += weights_[weight];
    }
    return total;
  }

  std::vector<int> weights_;
};

}  // namespace

std::unique_ptr<PuzzleRules> makeBalance(int difficulty, Dice& dice) {
  return std::make_unique<Balance>(difficulty, dice);
}

}  // namespace nimbo
