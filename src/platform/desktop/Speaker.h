#pragma once

#include <cstdint>

#include "platform/audio/Mixer.h"

namespace nimbo {

/// The sound card. It is opened when the first sound plays; without one the game runs silently.
class Speaker : public AudioOutput {
 public:
  Speaker() = default;
  ~Speaker() override;
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  SoundChannel play(const Sound& sound, double volume, int loops) override;
  void stop(SoundChannel channel) override { mixer_.stop(channel); }
  void stopAll() override { mixer_.stopAll(); }

 private:
  void open();

  Mixer mixer_;
  bool tried_ = false;
  std::uint32_t card_ = 0;
};

}  // namespace nimbo
