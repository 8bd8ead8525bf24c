/*
 * Arms things that a player can tap: locks with wheels, clips that play an animation, and items to
 * pick up. The handlers live in the scope of `scenes_`. For a lock, `openLock` arms the wheels,
 * `turnWheel` moves one, and `check` compares them with the answer, records the success and starts
 * the animation.
 */
#include "level/Primitives.h"

namespace nimbo {
namespace {

// Clip names count from 1: wheel 0 with the prefix "b" in the lock "x" gives "x.b1".
std::string wheelPath(const Lock& lock, const std::string& prefix, std::size_t wheel) {
  return lock.path + "." + prefix + std::to_string(wheel + 1);
}

std::string checkPath(const Lock& lock) { return lock.path + "." + lock.checkButton; }

}  // namespace

Primitives::Primitives(Scenes& scenes, LevelSave& save, const LevelSounds& sounds, Messages& messages,
                       Inventory& inventory, HintDisplay& hints)
    : scenes_(scenes),
      save_(save),
      sounds_(sounds),
      messages_(messages),
      inventory_(inventory),
      hints_(hints) {}

void Primitives::openLock(const Lock& lock) {
  scenes_.at(lock.path).stop();
  for (std::size_t wheel = 0; wheel < lock.answer.size(); ++wheel) {
    scenes_.scope().on(scenes_.at(wheelPath(lock, lock.buttonPrefix, wheel)), Touch::Tap,
                       [=, this] { turnWheel(lock, wheel); });
  }
  if (!lock.checkButton.empty()) {
    scenes_.scope().on(scenes_.at(checkPath(lock)), Touch::Tap, [=, this] { check(lock); });
  }
}

void Primitives::turnWheel(const Lock& lock, std::size_t wheel) {
  sounds_.click();
  hints_.GlowVisFalseFun();
  const ClipPtr button = scenes_.at(wheelPath(lock, lock.buttonPrefix, wheel)).ptr();
  // Read before `check` can raise it, so that the delayed step can tell whether this turn opened
  // the lock.
  const int before = save_.number(lock.key);
  scenes_.enablefalse();
  button->nextFrame();
  scenes_.scope().after(100ms, [this, button, before, key = lock.key] {
    button->gotoAndStop(1);
    // A lock that this turn has opened keeps input locked until its animation is over.
    if (save_.number(key) == before) scenes_.enabletrue();
  });

  Clip& display = scenes_.at(wheelPath(lock, lock.displayPrefix, wheel));
  // Turning skips the last frame: with 11 frames, 9 goes to 10, and 10 goes to 1 because 11 is not
  // below 11.
  display.gotoAndStop(display.frame() + 1 < display.length() ? display.frame() + 1 : 1);
  if (lock.checkButton.empty()) check(lock);
}

std::optional<std::size_t> Primitives::firstWrongWheel(const Lock& lock) const {
  for (std::size_t wheel = 0; wheel < lock.answer.size(); ++wheel) {
    if (scenes_.at(wheelPath(lock, lock.displayPrefix, wheel)).frame() != lock.answer[wheel]) return wheel;
  }
  return std::nullopt;
}

void Primitives::check(const Lock& lock) {
  // Without a check button this runs after every turn, so a wrong combination passes in silence.
  if (firstWrongWheel(lock)) {
    if (!lock.checkButton.empty()) messages_.Mcfun(Messages::kWrongCombination);
    return;
  }
  // A right combination whose prerequisite is unmet changes nothing, and the wheels stay armed.
  if (!lock.prerequisite.empty() && !save_.flag(lock.prerequisite)) return;

  for (std::size_t wheel = 0; wheel < lock.answer.size(); ++wheel) {
    scenes_.scope().off(scenes_.at(wheelPath(lock, lock.buttonPrefix, wheel)), Touch::Tap);
  }
  if (!lock.checkButton.empty()) {
    Clip& button = scenes_.at(checkPath(lock));
    scenes_.scope().off(button, Touch::Tap);
    button.gotoAndStop(2);
  }
  hints_.GlowVisFalseFun();
  sounds_.playsound(lock.sound);
  scenes_.enablefalse();
  save_.record(lock.key, save_.number(lock.key) + 1);
  scenes_.scope().after(300ms, [this, lock] { scenes_.at(lock.path).gotoAndPlay(lock.label); });
}

Move Primitives::moveToOpen(const Lock& lock) const {
  const auto wrong = firstWrongWheel(lock);
  if (!wrong && !lock.checkButton.empty()) return Move::tap(checkPath(lock));
  // The wheels can all be right on a closed lock if the prerequisite was met only later. Without a
  // button it takes a turn to start a check, so the first wheel is turned off its answer and then
  // round to it again.
  return Move::tap(wheelPath(lock, lock.buttonPrefix, wrong.value_or(0)));
}

void Primitives::Click_Movefun(Clip& clip, const std::string& key, const std::string& label,
                               const std::string& sound) {
  scenes_.scope().on(clip, Touch::Tap, [=, this, &clip] {
    scenes_.scope().off(clip, Touch::Tap);
    scenes_.enablefalse();
    sounds_.playsound(sound);
    hints_.GlowVisFalseFun();
    save_.record(key, save_.number(key) + 1);
    clip.gotoAndPlay(label);
  });
}

void Primitives::object_takenfun(Clip& clip, int item) {
  if (save_.taken(item)) return clip.hide();
  scenes_.scope().on(clip, Touch::Tap, [this, &clip, item] {
    hints_.GlowVisFalseFun();
    // When the strip is full, the clip stays visible and armed for another try.
    if (!inventory_.clickFunction(item)) return messages_.Mcfun(Messages::kStripFull);
    sounds_.playsound("collect");
    clip.hide();
  });
}

}  // namespace nimbo
