/*
 * Builds a random board for a rolling marble and rejects it until it is long enough to solve and
 * has no trap. The walls and stones that stop a roll are all tested in freeNeighbour(), which both
 * after() and restsFrom() use, so play and the trap check agree. Drops never stop the marble,
 * which is why the trap check can ignore them.
 */
#include <algorithm>
#include <set>
#include <utility>

#include "level/puzzles/Kinds.h"

namespace nimbo {
namespace {

/// A marble that rolls until something stops it, and must pass over every raindrop. The state is its
/// cell, then 1 for each drop that is still there.
class Maze : public PuzzleRules {
 public:
  Maze(int difficulty, Dice& dice) : grid_{4 + difficulty, 4 + difficulty} {
    for (int direction = 0; direction < 4; ++direction) controls_.push_back(Grid::directionName(direction));
    const int stones = 1 + 3 * difficulty;
    const int drops = 1 + difficulty;
    do {
      // One shuffle deals out stones, drops and the marble's start, so no two share a cell. At
      // difficulty 1 that is 4 stones and 2 drops on 25 cells.
      const auto cells = dice.shuffled(grid_.size());
      stones_.assign(cells.begin(), cells.begin() + stones);
      drops_.assign(cells.begin() + stones, cells.begin() + stones + drops);
      start_.assign(1 + drops, 1);
      start_[0] = cells.back();
    } while (hasTrap() || std::ssize(PuzzleRules::solution(start_)) < 3 + 3 * difficulty);
  }

  // A move is a direction, in the order in which the constructor adds the controls.
  std::optional<PuzzleStep> after(const State& state, int move) const override {
    State next = state;
    bool collected = false;
    while (const auto cell = freeNeighbour(next[0], move)) {
      next[0] = *cell;
      const auto drop = std::ranges::find(drops_, *cell);
      // Drops count when passed, not just where the roll ends. The exchange yields 1 only the
      // first time, so a drop that is already gone makes no splash.
      if (drop != drops_.end()) collected |= std::exchange(next[1 + (drop - drops_.begin())], 0) == 1;
    }
    // The marble did not move at all, so this is no step.
    if (next == state) return {};
    return PuzzleStep{next, collected ? "splash" : "slide", "Roll " + controls_[move]};
  }

  bool solved(const State& state) const override {
    return std::count(state.begin() + 1, state.end(), 1) == 0;
  }

  std::vector<PieceLook> looks(const State& state) const override {
    std::vector<PieceLook> looks{{.clip = "marble", .slot = numbered("cell", state[0])}};
    for (int stone = 0; stone < std::ssize(stones_); ++stone) {
      looks.push_back({.clip = numbered("stone", stone), .slot = numbered("cell", stones_[stone])});
    }
    for (int drop = 0; drop < std::ssize(drops_); ++drop) {
      looks.push_back({.clip = numbered("drop", drop),
                       .slot = numbered("cell", drops_[drop]),
                       .scale = state[1 + drop] ? 1 : 1.8,
                       .alpha = state[1 + drop]});
    }
    return looks;
  }

 private:
  std::optional<int> freeNeighbour(int cell, int direction) const {
    const auto other = grid_.neighbour(cell, direction);
    return other && std::ranges::count(stones_, *other) == 0 ? other : std::nullopt;
  }

  /// Where the marble can come to rest after any number of rolls.
  std::set<int> restsFrom(int cell) const {
    std::set<int> rests{cell};
    for (std::vector<int> front{cell}; !front.empty();) {
      const int from = front.back();
      front.pop_back();
      for (int direction = 0; direction < 4; ++direction) {
        int rest = from;
        while (const auto next = freeNeighbour(rest, direction)) rest = *next;
        // Only a cell that is new to the set is explored further, which ends the search although
        // rolls can go in circles.
        if (rests.insert(rest).second) front.push_back(rest);
      }
    }
    return rests;
  }

  /// Whether the marble can get somewhere from which there is no way back to the start.
  bool hasTrap() const {
    // With a way back from every resting place, and drops that stay collected, a board that can be
    // solved at the start can be solved from any later state.
    return std::ranges::any_of(restsFrom(start_[0]),
                               [this](int rest) { return !restsFrom(rest).contains(start_[0]); });
  }

  Grid grid_;
  std::vector<int> stones_;
  std::vector<int> drops_;
};

}  // namespace

std::unique_ptr<PuzzleRules> makeMaze(int difficulty, Dice& dice) {
  return std::make_unique<Maze>(difficulty, dice);
}

}  // namespace nimbo
