#include <algorithm>

#include "level/puzzles/Kinds.h"

namespace nimbo {
namespace {

/// Numbers round a dial. Choosing one sends the hands that many places each way, and the next must be
/// one that a hand points at, until all are lit. The state is the places chosen, in order; choosing a
/// lit one takes back it and all after it.
class Clock : public PuzzleRules {
 public:
  Clock(int difficulty, Dice& dice) : places_(3 + 2 * difficulty), numbers_(places_) {
    addControls("hour", places_);
    do {
      const auto tour = dice.shuffled(places_);
      for (int i = 0; i < places_; ++i) {
        const int apart = std::abs(tour[i] - tour[(i + 1) % places_]);
        numbers_[tour[i]] = std::min(apart, places_ - apart);
      }
    } while (std::ranges::count(numbers_, 1) > places_ / 2 ||
             std::ranges::min(numbers_) == std::ranges::max(numbers_));
  }

  std::optional<PuzzleStep> after(const State& state, int move) const override {
    const std::string words =
        "Tap the " + std::to_string(numbers_[move]) +
        (move == 0 ? " at the top" : numbered(" in place ", move) + ", counting clockwise from the top");
    if (const auto chosen = std::ranges::find(state, move); chosen != state.end()) {
      return PuzzleStep{{state.begin(), chosen}, "ratchet", words};
    }
    if (!state.empty() && move != hand(state, 1) && move != hand(state, -1)) return {};
    State next = state;
    next.push_back(move);
    return PuzzleStep{next, numbered("note", static_cast<int>(state.size()) * 6 / places_), words};
  }

  bool solved(const State& state) const override { return std::ssize(state) == places_; }

  std::vector<PieceLook> looks(const State& state) const override {
    std::vector<PieceLook> looks{{.clip = "hand1", .rotation = hand(state, 1) * 360.0 / places_},
                                 {.clip = "hand2", .rotation = hand(state, -1) * 360.0 / places_}};
    for (int place = 0; place < places_; ++place) {
      looks.push_back({.clip = controls_[place], .number = numbers_[place]});
      looks.push_back({.clip = controls_[place] + ".lit", .alpha = std::ranges::count(state, place)});
    }
    return looks;
  }

 private:
  /// Where a hand points; both rest at the top before the first choice and after the last.
  int hand(const State& state, int way) const {
    if (state.empty() || solved(state)) return 0;
    return (state.back() + way * numbers_[state.back()] + places_) % places_;
  }

  int places_;
  std::vector<int> numbers_;
};

}  // namespace

std::unique_ptr<PuzzleRules> makeClock(int difficulty, Dice& dice) {
  return std::make_unique<Clock>(difficulty, dice);
}

}  // namespace nimbo
