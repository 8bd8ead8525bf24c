#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace nimbo {

/// Every sound is mono Ogg Vorbis at this rate.
inline constexpr int kSampleRate = 44100;

/// The loop count of music that is never to end by itself.
inline constexpr int kLoopForever = std::numeric_limits<std::int32_t>::max();

/// A named sound of a package.
struct Sound {
  std::string name;
  std::shared_ptr<const std::string> ogg;
};

/// Names one playing sound; 0 is none.
using SoundChannel = std::uint64_t;

/// Where sounds go: the sound card, or the driver's record.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  /// Plays a sound `loops` times in a row. Volume 1 is the sound as it was made.
  virtual SoundChannel play(const Sound& sound, double volume, int loops) = 0;
  virtual void stop(SoundChannel channel) = 0;
  virtual void stopAll() = 0;
};

}  // namespace nimbo
