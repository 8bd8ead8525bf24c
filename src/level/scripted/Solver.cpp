/*
 * Searches the sets of done steps breadth first. `available` defines the legal moves for both
 * searches, and `held` derives the strip from the state alone, so no inventory is stored beside
 * it. A move sets one bit and none is ever cleared, so the search cannot run in circles.
 */
#include "level/scripted/Solver.h"

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <unordered_set>

namespace nimbo::scripted {

bool Solver::available(State state, int step) const {
  const Step& candidate = data_.steps.at(static_cast<std::size_t>(step));
  if (done(state, step)) return false;
  if (!std::ranges::all_of(candidate.needs, [state](int need) { return done(state, need); })) return false;
  return candidate.kind != Step::Kind::Use || std::ranges::count(held(state), candidate.item) > 0;
}

// An item is held when its Take is done and no Use of it is. With Take as step 0 and Use as step
// 3, state 0b0001 holds it and 0b1001 does not.
std::vector<int> Solver::held(State state) const {
  std::vector<int> items;
  for (int step = 0; step < static_cast<int>(data_.steps.size()); ++step) {
    const Step& taken = data_.steps[static_cast<std::size_t>(step)];
    if (taken.kind != Step::Kind::Take || !done(state, step)) continue;
    int uses = 0;
    for (int other = 0; other < static_cast<int>(data_.steps.size()); ++other) {
      const Step& use = data_.steps[static_cast<std::size_t>(other)];
      uses += use.kind == Step::Kind::Use && use.item == taken.item && done(state, other) ? 1 : 0;
    }
    if (uses == 0) items.push_back(taken.item);
  }
  return items;
}

// `cameFrom` marks the states seen and remembers the move into each. The first goal state met is
// the nearest, as every move costs one step. Starting at the goal gives an empty list, not none.
std::optional<std::vector<int>> Solver::solution(State state) const {
  std::unordered_map<State, std::pair<State, int>> cameFrom{{state, {state, -1}}};
  std::deque<State> queue{state};
  while (!queue.empty()) {
    const State here = queue.front();
    queue.pop_front();
    if (reached(here)) {
      std::vector<int> steps;
      for (State at = here; at != state; at = cameFrom.at(at).first) steps.push_back(cameFrom.at(at).second);
      std::ranges::reverse(steps);
      return steps;
    }
    for (int step = 0; step < static_cast<int>(data_.steps.size()); ++step) {
      if (!available(here, step)) continue;
      // The shift binds before the `|`. `State{1}` makes it 64 bits wide, which an int could not
      // offer for high steps.
      const State next = here | State{1} << step;
      if (cameFrom.emplace(next, std::pair{here, step}).second) queue.push_back(next);
    }
  }
  return std::nullopt;
}

Solver::Survey Solver::survey() const {
  Survey survey;
  std::vector<State> order{0};
  std::unordered_set<State> seen{0};
  // `order` grows inside the loop, so it is walked by index and `here` is a copy; a reference
  // would dangle after a reallocation.
  for (std::size_t index = 0; index < order.size(); ++index) {
    const State here = order[index];
    const int holding = static_cast<int>(held(here).size());
    if (holding > survey.mostHeld) {
      survey.mostHeld = holding;
      survey.mostHeldAt = here;
    }
    if (reached(here)) continue;  // Play ends with the goal.
    for (int step = 0; step < static_cast<int>(data_.steps.size()); ++step) {
      const State next = here | State{1} << step;
      if (available(here, step) && seen.insert(next).second) order.push_back(next);
    }
  }
  survey.states = static_cast<int>(order.size());
  // Backwards from the states at the goal: a state leads there when one of its moves does.
  std::unordered_set<State> leads;
  // Each move adds a bit, so successors stand later in `order` and are already judged when the
  // reverse walk reaches a state.
  for (auto state = order.rbegin(); state != order.rend(); ++state) {
    bool good = reached(*state);
    for (int step = 0; !good && step < static_cast<int>(data_.steps.size()); ++step) {
      good = available(*state, step) && leads.contains(*state | State{1} << step);
    }
    if (good) {
      leads.insert(*state);
    } else if (!survey.deadEnd || *state < *survey.deadEnd) {
      survey.deadEnd = *state;
    }
  }
  survey.goalReachable = leads.contains(0);
  return survey;
}

}  // namespace nimbo::scripted
