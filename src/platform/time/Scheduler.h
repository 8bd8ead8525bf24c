#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace nimbo {

using namespace std::chrono_literals;
using Millis = std::chrono::milliseconds;
using Action = std::function<void()>;

/// Stands for an owner: what was registered with it stops once it has expired.
using Owner = std::weak_ptr<const void>;

/// Names a timer; 0 is no timer.
using TimerId = std::uint64_t;

/// The game's one event queue and its clock. It never reads real time: the front end moves it, the
/// window by the steady clock and the driver by command. Game code sets timers through a `Scope`.
class Scheduler {
 public:
  Millis now() const { return now_; }

  TimerId after(Owner owner, Millis delay, Action action);
  TimerId every(Owner owner, Millis interval, Action action);
  void cancel(TimerId id);

  /// Hands an action to the game thread. The only call that is safe from another thread.
  void post(Action action);

  /// Called, on the posting thread, after each `post`, so that a sleeping front end can wake.
  void setWake(Action wake);

  /// Keeps an object alive until the current event is over, so that it can be dropped from inside
  /// one of its own handlers.
  void disposeLater(std::shared_ptr<const void> object);
  void releaseDisposed();

  /// Runs what was posted and then every timer due up to `time`, in order.
  void runUntil(Millis time);

  std::optional<Millis> nextDue() const;

 private:
  struct Timer {
    Owner owner;
    Millis interval;
    Action action;
  };

  void runPosted();

  Millis now_{0};
  TimerId lastId_ = 0;
  std::map<std::pair<Millis, TimerId>, Timer> timers_;
  std::vector<std::shared_ptr<const void>> disposed_;

  std::mutex postMutex_;
  std::vector<Action> posted_;
  Action wake_;
};

}  // namespace nimbo
