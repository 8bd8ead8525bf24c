/*
 * Runs the game by moving its clock in small steps. `wait` and `until` go through `step`, which
 * lets network answers in before time passes; touches and device events go through `act`, which
 * refuses them once the game has quit. The finger and the level player are handed `wait` as a
 * callback, so time within a drag or a solve passes in the same way. What the game sends out
 * gathers in the device until `events` takes it.
 */
#include "drive/Driver.h"

#include <algorithm>
#include <utility>

#include "level/LevelContract.h"
#include "platform/net/HttpClient.h"
#include "shell/analytics/AnalyticsEvents.h"

namespace nimbo {
namespace {

constexpr Millis kPatience = 60s;

}  // namespace

// The order of the members matters: the game needs the device, and the finger needs the game's
// stage. The callbacks hold `this`, so a driver must stay where it was built.
Driver::Driver(const GameOptions& options, Millis startDate)
    : device_(startDate),
      game_(options, device_),
      finger_(game_.stage(), [this](Millis time) { wait(time); }) {
  // Analytics go into the same list as the device's sounds, links and shares, which keeps the
  // order across the kinds.
  game_.observeAnalytics([this](const AnalyticsEvent& event) {
    device_.outgoing.push_back(
        {.kind = Outgoing::Kind::Analytics, .text = event.name, .params = event.params});
  });
}

// A step may end without moving the clock, after new requests were answered, so callers have to
// loop until their time is reached.
void Driver::step(Millis limit) {
  Scheduler& scheduler = device_.scheduler();
  // Answers come before the clock moves, so that runs repeat.
  if (game_.http().awaitNewRequests()) return scheduler.runUntil(now());
  // With a timer at 40 ms and a limit of 100 ms the clock stops at 40, so a request which that
  // timer sends is answered before time goes on. Without timers it goes straight to the limit.
  scheduler.runUntil(std::min(limit, scheduler.nextDue().value_or(limit)));
}

// Ends early when the game quits.
void Driver::wait(Millis time) {
  const Millis end = now() + time;
  while (running() && now() < end) step(end);
}

void Driver::until(const std::function<bool()>& holds, const std::string& what) {
  const Millis end = now() + kPatience;
  // The condition is asked first, so one that already holds costs no time, and one that comes true
  // right at the end still counts.
  while (!holds()) {
    if (!running() || now() >= end) {
      throw DriveError("waited in vain for " + what + " on screen " + screen() + ", scene " +
                       scene().value_or("none"));
    }
    step(end);
  }
}

void Driver::untilScreen(const std::string& label) {
  until([&] { return screen() == label; }, "screen " + label);
}

// Without a level `scene()` is empty and equals no label, so this also waits for a level to load.
void Driver::untilScene(const std::string& label) {
  until([&] { return scene() == label; }, "scene " + label);
}

void Driver::untilShown(const std::string& path) {
  until([&] { return shown(path); }, path);
}

void Driver::act(const Action& action) {
  if (!running()) throw DriveError("the game has quit");
  action();
  // The action may itself have ended the game, and then nothing more is run.
  if (running()) device_.scheduler().runUntil(now());
}

void Driver::tap(std::string_view path) {
  act([&] { finger_.tap(path); });
}

void Driver::press(std::string_view path) {
  act([&] { finger_.press(path); });
}

void Driver::release() {
  act([&] { finger_.release(); });
}

void Driver::drag(std::string_view from, std::string_view to) {
  act([&] { finger_.drag(from, to); });
}

void Driver::back() {
  act([&] { game_.back(); });
}

void Driver::background() {
  act([&] {
    game_.stage().leave();
    game_.background();
  });
}

void Driver::foreground() {
  act([&] { game_.foreground(); });
}

void Driver::close() {
  act([&] { game_.close(); });
}

// The player has a finger of its own, but touches the same stage as the driver's.
LevelPlayer Driver::levelPlayer() {
  if (!running() || game_.level() == nullptr) throw DriveError("no level is loaded");
  return {game_.stage(), *game_.level(), [this](Millis time) { wait(time); }};
}

std::optional<std::string> Driver::scene() const {
  if (game_.level() == nullptr) return std::nullopt;
  return game_.level()->scene();
}

Clip* Driver::clip(std::string_view path) { return findOnStage(game_.stage(), path); }

bool Driver::shown(std::string_view path) {
  const Clip* found = clip(path);
  return found != nullptr && found->shown();
}

// Gives the text of a hidden clip too, and throws only when there is none of that name.
std::string Driver::text(std::string_view path) {
  const Clip* found = clip(path);
  if (found == nullptr) throw DriveError("there is no " + std::string(path));
  return found->text();
}

std::vector<Outgoing> Driver::events() { return std::exchange(device_.outgoing, {}); }

std::vector<std::string> Driver::music() const {
  std::vector<std::string> names;
  for (const auto& [channel, name] : device_.music) names.push_back(name);
  return names;
}

// The renderer is made for the first picture, so runs without pictures do without it. The result
// refers to the renderer's own bitmap, which the next call draws again.
const Bitmap& Driver::picture() {
  if (!renderer_) renderer_.emplace(game_.stage());
  renderer_->draw();
  return renderer_->picture();
}

void Driver::shot(const std::filesystem::path& file) {
  if (!writePng(picture(), file)) throw DriveError("cannot write " + file.string());
}

}  // namespace nimbo
