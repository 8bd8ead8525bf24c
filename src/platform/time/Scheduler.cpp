/*
 * Keeps timers in a map ordered by due time and then id, so the first entry is the next to run and
 * timers due together run in order of creation. `runUntil` runs the posted actions, then steps the
 * clock from timer to timer. The mutex guards only the posted list and the wake action.
 */
#include "platform/time/Scheduler.h"

#include <algorithm>
#include <utility>

namespace nimbo {

TimerId Scheduler::after(Owner owner, Millis delay, Action action) {
  timers_.emplace(std::pair{now_ + std::max(delay, 0ms), ++lastId_},
                  Timer{std::move(owner), 0ms, std::move(action)});
  return lastId_;
}

TimerId Scheduler::every(Owner owner, Millis interval, Action action) {
  // An interval of 0 marks a one-shot timer, and a repeat that did not move forward would keep
  // `runUntil` looping.
  interval = std::max(interval, 1ms);
  timers_.emplace(std::pair{now_ + interval, ++lastId_},
                  Timer{std::move(owner), interval, std::move(action)});
  return lastId_;
}

void Scheduler::cancel(TimerId id) {
  std::erase_if(timers_, [id](const auto& entry) { return entry.first.second == id; });
}

void Scheduler::post(Action action) {
  const std::lock_guard lock(postMutex_);
  posted_.push_back(std::move(action));
  // The lock is still held, so the wake action must not call `post` or `setWake`.
  if (wake_) wake_();
}

void Scheduler::setWake(Action wake) {
  const std::lock_guard lock(postMutex_);
  wake_ = std::move(wake);
}

void Scheduler::disposeLater(std::shared_ptr<const void> object) { disposed_.push_back(std::move(object)); }

void Scheduler::releaseDisposed() {
  // A destructor may dispose of more.
  while (!disposed_.empty()) std::exchange(disposed_, {});
}

void Scheduler::runPosted() {
  std::vector<Action> actions;
  {
    const std::lock_guard lock(postMutex_);
    actions.swap(posted_);
  }
  // Run outside the lock, so that an action may post; that waits for the next call.
  for (const Action& action : actions) action();
}

void Scheduler::runUntil(Millis time) {
  runPosted();
  releaseDisposed();
  while (!timers_.empty() && timers_.begin()->first.first <= time) {
    auto entry = timers_.extract(timers_.begin());
    const auto [due, id] = entry.key();
    const Timer& timer = entry.mapped();
    now_ = due;
    if (timer.owner.expired()) continue;
    // Queued again before the action runs, under the same id, so that the action can cancel it.
    // Steps count from the due time: with 100 ms from 0, running until 350 fires at 100, 200 and
    // 300.
    if (timer.interval > 0ms) timers_.emplace(std::pair{due + timer.interval, id}, timer);
    timer.action();
    releaseDisposed();
  }
  now_ = std::max(now_, time);
}

std::optional<Millis> Scheduler::nextDue() const {
  if (timers_.empty()) return std::nullopt;
  return timers_.begin()->first.first;
}

}  // namespace nimbo
