#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace nimbo {

/// A call upward: a component declares it, and the application connects what should answer.
/// Connections are never undone, so both ends must live as long as the game.
template <typename... Arguments>
class Signal {
 public:
  void connect(std::function<void(Arguments...)> slot) { slots_.push_back(std::move(slot)); }

  /// Calls the slots in the order in which they were connected.
  void operator()(Arguments... arguments) const {
    for (const auto& slot : slots_) slot(arguments...);
  }

 private:
  std::vector<std::function<void(Arguments...)>> slots_;
};

}  // namespace nimbo
