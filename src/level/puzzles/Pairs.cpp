/*
 * Deals pairs of symbols on a grid and keeps each card covered, open or matched. Between taps at
 * most two cards are open, and two open ones always differ, since a pair becomes matched in the
 * step that completes it. after() keeps to this, and solution() depends on it to find its next tap
 * without a search.
 */
#include <algorithm>

#include "level/puzzles/Kinds.h"

namespace nimbo {
namespace {

/// Covered symbols, uncovered two at a time to find the pairs. Two that differ stay open until the next
/// tap. The state is how each one lies.
class Pairs : public PuzzleRules {
 public:
  Pairs(int difficulty, Dice& dice) : grid_{difficulty == 3 ? 6 : 4, difficulty == 1 ? 2 : 3} {
    addControls("card", grid_.size());
    const auto chosen = dice.shuffled(kSymbols);
    // Cards 0 and 1 get the first chosen symbol, 2 and 3 the next, so each symbol is dealt exactly
    // twice. The largest grid has 18 cards and needs 9 of the 10 symbols.
    for (const int card : dice.shuffled(grid_.size())) symbols_.push_back(chosen[card / 2]);
    start_.assign(grid_.size(), kCovered);
  }

  std::optional<PuzzleStep> after(const State& state, int move) const override {
    State next = state;
    // This works on the copy, so a refused tap leaves the two cards open. Tapping one of the two
    // is allowed: both are covered, then that one opens again.
    if (std::ranges::count(next, kOpen) == 2) std::ranges::replace(next, kOpen, kCovered);
    if (next[move] != kCovered) return {};
    const int twin = twinOf(move);
    const bool matches = next[twin] == kOpen;
    next[move] = kOpen;
    if (matches) next[move] = next[twin] = kMatched;
    return PuzzleStep{next, matches ? "bell" : "paper",
                      "Uncover the " + symbolName(symbols_[move]) + " in " + grid_.words(move)};
  }

  // Needs kMatched to stay the greatest value of the enum.
  bool solved(const State& state) const override { return std::ranges::min(state) == kMatched; }

  Moves solution(const State& state) const override {
    Moves moves;
    for (State now = state; !solved(now); now = after(now, moves.back())->state) {
      const bool oneOpen = std::ranges::count(now, kOpen) == 1;
      // With two cards open, their twins are still covered, so there is always a covered card to
      // find and after() accepts the tap.
      const int card = static_cast<int>(std::ranges::find(now, oneOpen ? kOpen : kCovered) - now.begin());
      moves.push_back(oneOpen ? twinOf(card) : card);
    }
    return moves;
  }

  std::vector<PieceLook> looks(const State& state) const override {
    std::vector<PieceLook> looks;
    for (int card = 0; card < grid_.size(); ++card) {
      const bool covered = state[card] == kCovered;
      looks.push_back({.clip = controls_[card] + ".symbol", .frame = symbols_[card] + 1});
      looks.push_back({.clip = controls_[card] + ".cover",
                       .rotation = covered ? 0 : 40,
                       .scale = covered ? 1 : 0.3,
                       .alpha = covered});
      looks.push_back({.clip = controls_[card] + ".lit", .alpha = state[card] == kMatched});
    }
    return looks;
  }

 private:
  enum { kCovered, kOpen, kMatched };
  static constexpr int kSymbols = 10;

  int twinOf(int card) const {
    // Ends only because every symbol has a second card.
    int twin = 0;
    while (twin == card || symbols_[twin] != symbols_[card]) ++twin;
    return twin;
  }

  Grid grid_;
  std::vector<int> symbols_;
};

}  // namespace

std::unique_ptr<PuzzleRules> makePairs(int difficulty, Dice& dice) {
  return std::make_unique<Pairs>(difficulty, dice);
}

}  // namespace nimbo
