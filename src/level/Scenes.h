#pragma once

#include <string>
#include <string_view>

#include "platform/Signal.h"
#include "platform/display/Scope.h"

namespace nimbo {

/// The scenes that every level has and that are no part of its content.
constexpr bool isRuntimeScene(std::string_view label) {
  return label == "add" || label == "start" || label == "game" || label == "empty" || label == "cong";
}

/// The scene clip `gameMc`: which scene it shows, and the input lock over all of it.
class Scenes {
 public:
  Scenes(Stage& stage, ClipPtr gameMc);

  Clip& gameMc() const { return *gameMc_; }
  Clip& at(std::string_view path) const { return gameMc_->at(path); }
  /// The clip at a path if it can be seen; a hidden namesake is passed over.
  Clip* findShown(std::string_view path) const;

  std::string label() const { return std::string(gameMc_->label()); }
  bool has(std::string_view label) const { return gameMc_->frameOf(label).has_value(); }
  /// Shows a scene with input unlocked and runs its entry. The scene on show and an unknown label
  /// change nothing.
  void show(std::string_view label);

  /// Owns the listeners, frame scripts and timers of the scene on show; it ends with the scene.
  Scope& scope() { return scope_; }
  /// Stops a clip whenever it reaches a label, unlocks input and runs a step. Once all its labels are
  /// bound, `Clip::runFrameScript` runs the step of the label that the clip starts on.
  void stopAt(Clip& clip, std::string_view label, Action step = {});

  void enablefalse();  ///< Locks input.
  void enabletrue();   ///< Unlocks input.
  /// A second lock, which neither a change of scene nor `enabletrue` lifts.
  void holdInput(bool held);
  bool locked() const { return locked_ || held_; }

  std::string backFrame;  ///< Where the back button leads.
  std::string lastFrame;  ///< The scene that the item close-up was opened from.

  Signal<const std::string&> entered;

 private:
  void applyLock() { gameMc_->setTouchable(!locked()); }

  ClipPtr gameMc_;
  Scope scope_;
  bool locked_ = false;
  bool held_ = false;
};

/// The middle of a clip, in the coordinates of `space`.
Point centreIn(const Clip& space, const Clip& clip);

}  // namespace nimbo
