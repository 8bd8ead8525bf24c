#pragma once

#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace nimbo {

/// Adds up the playing sounds, decoding each as it goes. `mix` may be called from the sound card's
/// thread. A sound that cannot be decoded plays nothing.
class Mixer : public AudioOutput {
 public:
  Mixer();
  ~Mixer() override;

  SoundChannel play(const Sound& sound, double volume, int loops) override;
  void stop(SoundChannel channel) override;
  void stopAll() override;

  /// Fills `samples` with what comes next. A loud sum is squeezed to stay within ±1.
  void mix(std::span<float> samples);

 private:
  class Voice;

  std::mutex mutex_;
  std::vector<std::unique_ptr<Voice>> voices_;
  SoundChannel lastChannel_ = 0;
};

}  // namespace nimbo
