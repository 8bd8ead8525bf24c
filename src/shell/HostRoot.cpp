/*
 * Moves one clip from screen to screen and keeps at most one level on it; screen requests are
 * queued, so entries never nest.
 */
#include "shell/HostRoot.h"

#include <utility>

namespace nimbo {

HostRoot::HostRoot(Stage& stage, ClassSpace& classes)
    : stage_(stage), classes_(classes), clip_(classes.getClass("HostRoot")), screenScope_(stage) {
  stage_.root().add(clip_);
}

void HostRoot::show(Screen screen) {
  pending_.push_back(screen);
  // A longer queue means an entry is still running, and the loop further up the stack will reach
  // this request.
  if (pending_.size() > 1) return;
  for (; !pending_.empty(); pending_.pop_front()) {
    const Screen next = pending_.front();
    // The first request runs its entry even if the clip already stands on that frame.
    if (std::exchange(launched_, true) && next == this->screen()) continue;
    screenScope_.reset();
    clip_->gotoAndStop(static_cast<int>(next));
    entered(next)();
  }
}

Clip& HostRoot::at(std::string_view path) const { return clip_->at(path); }

Clip& HostRoot::makePanel(std::string_view className, std::string_view holder, std::string name) const {
  Clip& into = at(holder);
  into.removeChildren();
  return into.add(getClass(className), std::move(name));
}

Level& HostRoot::addLevel(std::unique_ptr<Level> level) {
  removeLevel();
  at("MC").add(level->root());
  MainRefMc_ = std::move(level);
  return *MainRefMc_;
}

void HostRoot::removeLevel() {
  if (!MainRefMc_) return;
  // `MainRefMc_` is null before `unload` runs, so a nested call finds no level to remove.
  const std::shared_ptr<Level> level = std::move(MainRefMc_);
  level->unload();
  level->root()->remove();
  stage_.scheduler().disposeLater(level);
}

}  // namespace nimbo
