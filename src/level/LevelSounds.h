#pragma once

#include <string_view>

#include "level/LevelContract.h"

namespace nimbo {

/// A level's effects and music, under the host's two switches.
class LevelSounds {
 public:
  explicit LevelSounds(LevelHost& host) : host_(host) {}

  /// An empty name plays nothing.
  void playsound(std::string_view name) const {
    if (!name.empty() && host_.effctsound()) host_.playEffect(name, kEffectVolume);
  }
  void click() const { playsound("clicknew"); }
  /// Starts the music; while music is off, stops every sound instead.
  void gamesound() const { host_.bgsoundon() ? host_.playMusic("soundBg", kMusicVolume) : host_.soundOff(); }

 private:
  static constexpr double kEffectVolume = 0.8;
  static constexpr double kMusicVolume = 0.4;

  LevelHost& host_;
};

}  // namespace nimbo
