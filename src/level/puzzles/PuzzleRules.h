#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"

namespace nimbo {

/// How one named clip of a puzzle's board stands in some state. What is left out stays as drawn.
struct PieceLook {
  std::string clip;
  std::string slot;            ///< A sibling of the clip, on whose position it stands.
  std::optional<Point> shift;  ///< From the slot or, without one, from the parent's origin.
  std::string via;             ///< A slot that it passes on its way.
  std::optional<double> rotation;
  std::optional<double> scale;
  std::optional<double> alpha;
  std::optional<int> frame;
  std::optional<int> number;  ///< Written in its text.
};

/// What a tap leads to.
struct PuzzleStep {
  std::vector<int> state;
  std::string sound;
  std::string words;  ///< The tap in English, for walkthroughs.
};

/// One puzzle of some kind, as pure functions of a state that only the kind understands. A move is the
/// position of a control in `controls()`. From every state that moves can reach, the puzzle can
/// still be solved.
class PuzzleRules {
 public:
  using State = std::vector<int>;
  using Moves = std::vector<int>;

  /// A control that lights up, and its sound.
  struct Cue {
    std::string clip;
    std::string sound;
  };

  virtual ~PuzzleRules() = default;

  /// Never a solved state.
  const State& start() const { return start_; }
  /// The paths of the clips that are tapped.
  const std::vector<std::string>& controls() const { return controls_; }

  /// Nothing when the move is not allowed.
  virtual std::optional<PuzzleStep> after(const State& state, int move) const = 0;
  virtual bool solved(const State& state) const = 0;
  virtual std::vector<PieceLook> looks(const State& state) const = 0;

  /// Moves that solve it. By default a shortest way, found by search.
  virtual Moves solution(const State& state) const;

  /// What is played to the player on reaching a state, for a puzzle that shows its answer.
  virtual std::vector<Cue> demonstration(const State& /*state*/) const { return {}; }

 protected:
  /// At most as many moves as are still needed; guides the search.
  virtual int movesAtLeast(const State& /*state*/) const { return 0; }

  /// Adds the controls "<stem>1" to "<stem><count>".
  void addControls(const std::string& stem, int count);

  State start_;
  std::vector<std::string> controls_;
};

/// Chance that falls the same way for a seed with every compiler, since walkthroughs are made from it.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : engine_(seed) {}

  int below(int limit) { return static_cast<int>(engine_() % limit); }
  /// The numbers from 0 to `count` - 1 in any order.
  std::vector<int> shuffled(int count);

 private:
  std::mt19937 engine_;
};

/// Cells numbered row by row from 0.
struct Grid {
  /// Clockwise.
  enum Direction { Up, Right, Down, Left };

  int columns;
  int rows;

  int size() const { return columns * rows; }
  std::optional<int> neighbour(int cell, int direction) const;
  int distance(int from, int to) const;
  /// "row 2, column 3"
  std::string words(int cell) const;

  static int opposite(int direction) { return (direction + 2) % 4; }
  /// "up", "right", "down" or "left".
  static std::string directionName(int direction);
};

/// Clips are numbered from 1: the stem "lamp" and the index 0 give "lamp1".
std::string numbered(const std::string& stem, int index);

/// The clue symbol with that index, in the order that the boards draw them.
std::string symbolName(int index);

}  // namespace nimbo
