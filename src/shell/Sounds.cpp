/*
 * Finds sounds by name and remembers only the channel of the level music, so that the next loop
 * can replace it.
 */
#include "shell/Sounds.h"

namespace nimbo {
namespace {

constexpr double kInterfaceVolume = 2;
constexpr double kMenuMusicVolume = 0.1;

}  // namespace

void Sounds::Playsound1(std::string_view name) {
  if (save_.effctsound()) playEffect(name, kInterfaceVolume);
}

void Sounds::mainplaysound() {
  if (save_.bgsoundon()) play("Mainsound", kMenuMusicVolume, kLoopForever);
}

void Sounds::playMusic(std::string_view name, double volume) {
  // 0 means that no channel is held, as before the first call or after an unknown name.
  if (levelMusic_ != 0) output_.stop(levelMusic_);
  levelMusic_ = play(name, volume, kLoopForever);
}

SoundChannel Sounds::play(std::string_view name, double volume, int loops) {
  const Sound* sound = classes_.sound(name);
  return sound != nullptr ? output_.play(*sound, volume, loops) : 0;
}

}  // namespace nimbo
