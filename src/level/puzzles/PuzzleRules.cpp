/*
 * Finds a shortest solution for the kinds of puzzle that bring no method of their own, and holds
 * tools that the kinds share: numbered clip names, steps on a grid and repeatable shuffles. The
 * search knows a puzzle only through after, solved and movesAtLeast, so it works on any state that
 * those three understand.
 */
#include "level/puzzles/PuzzleRules.h"

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <queue>
#include <tuple>

namespace nimbo {

// An A* search. The result is empty for a solved state, and also when no solved state can be
// reached. The way is sure to be a shortest one only while movesAtLeast never exceeds the moves
// still needed.
PuzzleRules::Moves PuzzleRules::solution(const State& state) const {
  struct Way {
    const State* from;
    int move;
    int length;
  };
  // A map keeps its keys in place as it grows, so the queue and the ways can point at them.
  std::map<State, Way> ways{{state, {nullptr, 0, 0}}};
  // Ordered by the least length of a solution through the state, then by arrival.
  using Waiting = std::tuple<int, int, const State*>;
  std::priority_queue<Waiting, std::vector<Waiting>, std::greater<>> waiting;
  waiting.emplace(0, 0, &ways.begin()->first);

  for (int arrivals = 0; !waiting.empty();) {
    const State* reached = std::get<const State*>(waiting.top());
    waiting.pop();
    if (solved(*reached)) {
      Moves moves;
      for (Way way = ways.at(*reached); way.from; way = ways.at(*way.from)) moves.push_back(way.move);
      std::ranges::reverse(moves);
      return moves;
    }
    const int length = ways.at(*reached).length + 1;
    for (int move = 0; move < std::ssize(controls_); ++move) {
      auto step = after(*reached, move);
      if (!step) continue;
      const auto [entry, isNew] = ways.try_emplace(std::move(step->state));
      // A new entry has length 0 and would pass for a shorter way, so isNew is asked first. A
      // known state is queued again only when this way to it is shorter.
      if (!isNew && entry->second.length <= length) continue;
      entry->second = {reached, move, length};
      waiting.emplace(length + movesAtLeast(entry->first), ++arrivals, &entry->first);
    }
  }
  return {};
}

void PuzzleRules::addControls(const std::string& stem, int count) {
  for (int index = 0; index < count; ++index) controls_.push_back(numbered(stem, index));
}

std::vector<int> Dice::shuffled(int count) {
  std::vector<int> order(count);
  std::iota(order.begin(), order.end(), 0);
  for (int last = count - 1; last > 0; --last) std::swap(order[last], order[below(last + 1)]);
  return order;
}

std::optional<int> Grid::neighbour(int cell, int direction) const {
  // With 3 columns, the cell right of 5 would be in column 3, so there is none; without the check
  // below it would come out as cell 6, in the next row.
  const int column = cell % columns + (direction == Right) - (direction == Left);
  const int row = cell / columns + (direction == Down) - (direction == Up);
  if (column < 0 || column >= columns || row < 0 || row >= rows) return {};
  return row * columns + column;
}

int Grid::distance(int from, int to) const {
  return std::abs(from % columns - to % columns) + std::abs(from / columns - to / columns);
}

std::string Grid::words(int cell) const {
  return numbered("row ", cell / columns) + numbered(", column ", cell % columns);
}

std::string Grid::directionName(int direction) {
  return std::array{"up", "right", "down", "left"}.at(direction);
}

std::string numbered(const std::string& stem, int index) { return stem + std::to_string(index + 1); }

std::string symbolName(int index) {
  return std::array{"sun", "moon", "star", "drop", "leaf", "flower", "heart", "bell", "fish", "cloud"}.at(
      index);
}

}  // namespace nimbo
