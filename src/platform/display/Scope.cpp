/*
 * Registers timers, frame steps, tweens, listeners and frame scripts with the stage or a clip,
 * each marked with the scope's current life token. Entries refer to the token weakly, so replacing
 * or destroying it ends them all without a search. What has expired is swept out when something
 * similar is registered or removed.
 */
#include "platform/display/Scope.h"

#include <algorithm>
#include <cmath>

namespace nimbo {

TimerId Scope::after(Millis delay, Action action) {
  return stage_.scheduler().after(life_, delay, std::move(action));
}

TimerId Scope::every(Millis interval, Action action) {
  return stage_.scheduler().every(life_, interval, std::move(action));
}

void Scope::cancel(TimerId& id) { stage_.scheduler().cancel(std::exchange(id, 0)); }

void Scope::eachFrame(Action step) {
  stopEachFrame();
  stage_.frameSteps_.push_back({life_, ++stage_.lastStepId_, std::move(step)});
  stage_.scheduleFrame();
}

void Scope::stopEachFrame() {
  std::erase_if(stage_.frameSteps_, [this](const auto& step) { return ownsOrEnded(step.owner); });
}

void Scope::tween(Clip& clip, Millis duration, const TweenTo& to, Action done) {
  stopTween(clip);
  // Rounds to the nearest frame. At a rate of 30, 70 ms gives (2100 + 500) / 1000 = 2, and 10 ms
  // gives 0.
  const auto frames = static_cast<int>((duration * kFrameRate + 500ms) / 1s);
  stage_.tweens_.push_back(std::make_shared<Stage::Tween>(
      Stage::Tween{life_, clip.ptr(), clip.pose(), to, frames, std::move(done)}));
  stage_.scheduleFrame();
}

void Scope::stopTween(const Clip& clip) {
  for (const auto& tween : stage_.tweens_) {
    // Ends the tween whichever scope began it, by expiring its entry rather than erasing it from
    // the list.
    if (tween->clip.lock().get() == &clip) tween->owner.reset();
  }
}

void Scope::on(Clip& clip, Touch kind, TouchHandler handler) {
  off(clip, kind);
  clip.listeners_.push_back({life_, kind, std::make_shared<const TouchHandler>(std::move(handler))});
}

void Scope::on(Clip& clip, Touch kind, Action handler) {
  on(clip, kind, TouchHandler([handler = std::move(handler)](const TouchEvent&) { handler(); }));
}

void Scope::off(Clip& clip, Touch kind) {
  std::erase_if(clip.listeners_,
                [&](const auto& listener) { return listener.kind == kind && ownsOrEnded(listener.owner); });
}

void Scope::onFrame(Clip& clip, int frame, Action script) {
  // Scripts that other living scopes bound to this frame stay.
  std::erase_if(clip.scripts_,
                [&](const auto& bound) { return bound.frame == frame && ownsOrEnded(bound.owner); });
  clip.scripts_.push_back({life_, frame, std::move(script)});
}

void Scope::onFrame(Clip& clip, std::string_view label, Action script) {
  // The label is resolved now; the script is bound to the number.
  if (const auto frame = clip.frameOf(label)) onFrame(clip, *frame, std::move(script));
}

}  // namespace nimbo
