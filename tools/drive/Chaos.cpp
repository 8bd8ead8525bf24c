#include "drive/Chaos.h"

#include <algorithm>
#include <random>

#include "level/LevelContract.h"

namespace nimbo {
namespace {

/// The start-up screens during which the game quits when it goes to the background.
constexpr std::string_view kQuitOnBackground[] = {"", "declaration", "purchase"};
/// Outside a level, this button of the exit panel quits the game.
constexpr std::string_view kQuitButton = "exit_panel.exit_btn";

constexpr unsigned kLongestWait = 1500;
constexpr unsigned kLongestTrip = 3000;
constexpr unsigned kLongestPauseAfterTap = 80;
/// Most named clips lie under others or are locked at any moment.
constexpr int kAimingTries = 10;

/// Mostly a point where something named takes the touch; evenly spread touches would seldom get anywhere.
Point randomPoint(const Stage& stage, std::mt19937& random) {
  const std::vector<const Clip*> named = touchableNamed(stage.root());
  for (int tries = random() % 4 != 0 && !named.empty() ? kAimingTries : 0; tries > 0; --tries) {
    if (const auto point = stage.touchPoint(*named[random() % named.size()])) return *point;
  }
  return {static_cast<double>(random() % kStageWidth), static_cast<double>(random() % kStageHeight)};
}

bool quitsWhenTouched(Driver& driver, Point point) {
  if (driver.game().level() != nullptr) return false;
  const Clip* hit = driver.game().stage().hitTest(point);
  const Clip* quit = driver.clip(kQuitButton);
  return hit != nullptr && quit != nullptr && quit->contains(*hit);
}

bool quitsInBackground(const Driver& driver) {
  return std::ranges::count(kQuitOnBackground, driver.screen()) > 0;
}

void note(Driver& driver, ChaosRun& run, bool& inLevel) {
  run.screens.insert(driver.screen());
  const auto scene = driver.scene();
  if (scene) run.scenes.insert(*scene);
  run.levelsEntered += scene && !inLevel ? 1 : 0;
  inLevel = scene.has_value();
  // Nobody reads what the game sends out here; it would only pile up.
  driver.events();
}

}  // namespace

ChaosRun playChaos(Driver& driver, unsigned seed, unsigned count) {
  std::mt19937 random(seed);
  ChaosRun run;
  bool inLevel = false;
  for (unsigned done = 0; done < count && driver.running(); ++done) {
    note(driver, run, inLevel);
    const unsigned choice = random() % 40;
    const Point from = randomPoint(driver.game().stage(), random);
    const Point to = randomPoint(driver.game().stage(), random);
    const bool mayTouch = !quitsWhenTouched(driver, from) && !quitsWhenTouched(driver, to);
    if (choice < 22 && mayTouch) {
      ++run.taps;
      driver.finger().tapAt(from);
      driver.wait(Millis(1 + random() % kLongestPauseAfterTap));
    } else if (choice < 28 && mayTouch) {
      ++run.drags;
      driver.finger().dragBetween(from, to);
    } else if (choice < 30) {
      ++run.backs;
      driver.back();
    } else if (choice < 31 && !quitsInBackground(driver)) {
      ++run.trips;
      driver.background();
      driver.wait(Millis(random() % kLongestTrip));
      driver.foreground();
    } else {
      ++run.waits;
      driver.wait(Millis(random() % kLongestWait));
    }
  }
  note(driver, run, inLevel);
  return run;
}

}  // namespace nimbo
