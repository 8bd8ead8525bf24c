#pragma once

#include "platform/audio/AudioOutput.h"
#include "platform/packages/ClassSpace.h"
#include "shell/save/SavedFields.h"

namespace nimbo {

/// Plays the sounds of the loaded packages by name. An unknown name plays nothing.
class Sounds {
 public:
  Sounds(AudioOutput& output, const ClassSpace& classes, const SavedFields& save)
      : output_(output), classes_(classes), save_(save) {}

  /// Plays an interface sound once, unless effects are switched off.
  void Playsound1(std::string_view name);
  /// The click of a button.
  void btnSoundFun() { Playsound1("clicknew1"); }
  /// Starts a loop of the menu music, unless music is switched off.
  void mainplaysound();
  /// Stops every sound.
  void soundOff() { output_.stopAll(); }

  // For levels, which test the two switches themselves.
  void playEffect(std::string_view name, double volume) { play(name, volume, 1); }
  /// Loops a sound in place of the one that this call started last.
  void playMusic(std::string_view name, double volume);

 private:
  SoundChannel play(std::string_view name, double volume, int loops);

  AudioOutput& output_;
  const ClassSpace& classes_;
  const SavedFields& save_;
  SoundChannel levelMusic_ = 0;
};

}  // namespace nimbo
