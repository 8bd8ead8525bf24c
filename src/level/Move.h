#pragma once

#include <string>
#include <utility>

namespace nimbo {

/// One thing that a player does. Paths are instance names joined by dots, below the scene clip.
struct Move {
  enum class Kind { Wait, Tap, Drag, Hold };

  static Move wait() { return {}; }
  static Move tap(std::string path) { return {Kind::Tap, std::move(path)}; }
  static Move drag(std::string path, std::string onto) {
    return {Kind::Drag, std::move(path), std::move(onto)};
  }
  /// Keeps a finger on a control for a moment.
  static Move hold(std::string path) { return {Kind::Hold, std::move(path)}; }

  Kind kind = Kind::Wait;
  std::string path;
  std::string onto;
};

}  // namespace nimbo
