#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "level/scripted/LevelData.h"

namespace nimbo::scripted {

/// Finds the way through a level described by data. Its states are the sets of steps done, so the same
/// search gives the next move, the hint, a walkthrough and the level compiler's checks.
class Solver {
 public:
  /// Bit N is step N.
  using State = std::uint64_t;

  explicit Solver(const LevelData& data) : data_(data) {}

  static bool done(State state, int step) { return (state >> step & 1U) != 0; }
  /// Whether the step can be done now.
  bool available(State state, int step) const;
  /// The items in the strip: taken and not used up.
  std::vector<int> held(State state) const;
  bool reached(State state) const { return done(state, data_.goal); }

  /// The fewest steps from here to the goal, in order; none when the goal is out of reach.
  std::optional<std::vector<int>> solution(State state) const;

  struct Survey {
    int states = 0;                ///< That can be reached from the start.
    bool goalReachable = false;    ///< From the start.
    std::optional<State> deadEnd;  ///< A state from which the goal is out of reach.
    int mostHeld = 0;              ///< Items in the strip at once, at most.
    std::optional<State> mostHeldAt;
  };
  /// Visits every state that play can reach from the start.
  Survey survey() const;

 private:
  const LevelData& data_;
};

}  // namespace nimbo::scripted
