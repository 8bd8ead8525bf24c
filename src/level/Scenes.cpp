/*
 * Switches the level between its scenes and locks or unlocks touch input on the scene clip. A
 * change of scene first ends the old scene's scope, then lifts the lock, moves the clip and emits
 * `entered`, so the new entry binds into an empty scope and may lock input again. Two flags feed
 * the lock, and input is open only when both are false.
 */
#include "level/Scenes.h"

#include <deque>

namespace nimbo {
namespace {

// Breadth first, so the nearest match wins; a hidden clip is skipped with all below it. For "a.b",
// `b` may lie at any depth below `a`.
Clip* visibleBelow(const Clip& start, std::string_view path) {
  const std::size_t dot = path.find('.');
  for (std::deque queue{&start}; !queue.empty(); queue.pop_front()) {
    for (const ClipPtr& child : queue.front()->children()) {
      if (!child->visible()) continue;
      queue.push_back(child.get());
      if (child->name() != path.substr(0, dot)) continue;
      Clip* found = dot == std::string_view::npos ? child.get() : visibleBelow(*child, path.substr(dot + 1));
      if (found != nullptr) return found;
    }
  }
  return nullptr;
}

}  // namespace

Scenes::Scenes(Stage& stage, ClipPtr gameMc) : gameMc_(std::move(gameMc)), scope_(stage) {}

Clip* Scenes::findShown(std::string_view path) const {
  return path.empty() ? nullptr : visibleBelow(*gameMc_, path);
}

void Scenes::show(std::string_view label) {
  const std::string next(label);  // The view may be of something that the entry changes.
  if (!has(next) || next == gameMc_->label()) return;
  scope_.reset();
  enabletrue();
  gameMc_->gotoAndStop(next);
  entered(next);
}

void Scenes::stopAt(Clip& clip, std::string_view label, Action step) {
  // Unlocking comes before the step, so that a step can lock input again.
  scope_.onFrame(clip, label, [this, &clip, step = std::move(step)] {
    clip.stop();
    enabletrue();
    if (step) step();
  });
}

void Scenes::enablefalse() {
  locked_ = true;
  applyLock();
}

void Scenes::enabletrue() {
  locked_ = false;
  applyLock();
}

void Scenes::holdInput(bool held) {
  held_ = held;
  applyLock();
}

Point centreIn(const Clip& space, const Clip& clip) { return space.toStage().unmap(clip.bounds().centre()); }

}  // namespace nimbo
