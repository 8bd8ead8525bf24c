/*
 * Finds the maker for a kind by its name and runs the puzzle that it makes. play() is the one way
 * in which a move changes state_, and finish() and walkthrough() go through it too, so they stop
 * having an effect as soon as the puzzle is solved.
 */
#include "level/puzzles/Puzzle.h"

#include <algorithm>
#include <stdexcept>

#include "level/puzzles/Kinds.h"

namespace nimbo {
namespace {

struct Kind {
  std::string_view name;
  std::unique_ptr<PuzzleRules> (*make)(int difficulty, Dice& dice);
};

constexpr Kind kKinds[] = {
    {"balance", makeBalance}, {"blocks", makeBlocks},     {"clock", makeClock}, {"jugs", makeJugs},
    {"lights", makeLights},   {"maze", makeMaze},         {"pairs", makePairs}, {"pipes", makePipes},
    {"rings", makeRings},     {"sequence", makeSequence}, {"swap", makeSwap},   {"tiles", makeTiles},
    {"tower", makeTower},
};

}  // namespace

std::vector<std::string> puzzleKinds() {
  std::vector<std::string> names;
  for (const Kind& kind : kKinds) names.emplace_back(kind.name);
  return names;
}

Puzzle::Puzzle(std::string_view kind, int difficulty, std::uint32_t seed) {
  const auto* found = std::ranges::find(kKinds, kind, &Kind::name);
  // Checked before the maker runs, since makers use the difficulty unchecked, as Blocks does for
  // an index.
  if (found == std::end(kKinds) || difficulty < 1 || difficulty > 3) {
    throw std::invalid_argument("there is no puzzle " + std::string(kind) + ' ' + std::to_string(difficulty));
  }
  Dice dice(seed);
  rules_ = found->make(difficulty, dice);
  reset();
}

std::optional<PuzzleStep> Puzzle::play(int move) {
  if (solved()) return {};
  auto step = rules_->after(state_, move);
  // Copied, not moved, because the caller gets the step as well.
  if (step) state_ = step->state;
  return step;
}

void Puzzle::finish() {
  // The solution is worked out once, before the first move changes the state.
  for (const int move : solution()) play(move);
}

std::vector<std::string> Puzzle::walkthrough() const {
  std::vector<std::pair<std::string, int>> runs;
  // The copy shares the rules but has its own state, so this puzzle stays as it is.
  Puzzle copy = *this;
  for (const int move : solution()) {
    const auto step = copy.play(move);
    if (!step) break;
    // Only neighbouring steps with equal words are merged, which keeps the order of play.
    if (runs.empty() || runs.back().first != step->words) runs.emplace_back(step->words, 0);
    ++runs.back().second;
  }
  std::vector<std::string> sentences;
  sentences.reserve(runs.size());
  for (const auto& [words, times] : runs) {
    sentences.push_back(words + (times == 1 ? "." : " (" + std::to_string(times) + " times)."));
  }
  return sentences;
}

}  // namespace nimbo
