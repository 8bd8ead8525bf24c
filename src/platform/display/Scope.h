#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "platform/display/Stage.h"

namespace nimbo {

/// The owner of timers, tweens, listeners and frame scripts. All of them end when the scope is reset
/// or destroyed, so nothing can call into a component, a panel or a level that has gone.
class Scope {
 public:
  explicit Scope(Stage& stage) : stage_(stage) {}
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

  Stage& stage() const { return stage_; }
  Millis now() const { return stage_.scheduler().now(); }

  /// Ends everything registered so far. Safe from inside one of its own callbacks.
  void reset() { life_ = std::make_shared<char>(); }

  TimerId after(Millis delay, Action action);
  TimerId every(Millis interval, Action action);
  /// Stops a timer, if it still runs, and sets `id` to 0.
  void cancel(TimerId& id);

  /// Runs once in every frame. A scope has one such step: another replaces it.
  void eachFrame(Action step);
  void stopEachFrame();

  /// Moves a clip over time, in place of any tween that was moving it. Nothing is called when the
  /// tween is replaced or stopped, or the clip is destroyed, before its end.
  void tween(Clip& clip, Millis duration, const TweenTo& to, Action done = {});
  void stopTween(const Clip& clip);

  /// A scope has one listener for each clip and kind of touch: adding it again replaces it.
  void on(Clip& clip, Touch kind, TouchHandler handler);
  void on(Clip& clip, Touch kind, Action handler);
  void off(Clip& clip, Touch kind);

  /// A scope has one script for each frame of a clip. It runs whenever the clip enters that frame,
  /// not for the frame already shown (see `Clip::runFrameScript`). An unknown label binds nothing.
  void onFrame(Clip& clip, int frame, Action script);
  void onFrame(Clip& clip, std::string_view label, Action script);

  /// Wraps a callback handed to someone else, so that it does nothing once the scope has ended.
  template <typename Callback>
  auto guard(Callback callback) const {
    return [owner = Owner(life_), callback = std::move(callback)](auto&&... arguments) {
      if (!owner.expired()) callback(std::forward<decltype(arguments)>(arguments)...);
    };
  }

 private:
  bool ownsOrEnded(const Owner& owner) const { return owner.expired() || owner.lock() == life_; }

  Stage& stage_;
  std::shared_ptr<const void> life_ = std::make_shared<char>();
};

}  // namespace nimbo
