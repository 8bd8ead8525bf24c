/*
 * Decodes Ogg Vorbis sounds and sums them into the sample buffer that the card's thread asks for.
 * `play` wraps a sound in a `Voice`, which makes a fresh `Decoder` for every pass; `mix` has each
 * voice add its samples and drops those that have ended. The list of voices is shared between
 * threads and is touched only under the mutex.
 */
#include "platform/audio/Mixer.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace nimbo {
namespace {

// Samples up to 0.8 pass unchanged; what lies above bends smoothly towards 1. A sum of 1.3 has an
// excess of 0.5 and becomes 0.8 + 0.2 * tanh(2.5), about 0.997.
float limited(float sample) {
  constexpr float kKnee = 0.8F;
  const float excess = std::abs(sample) - kKnee;
  return excess <= 0 ? sample : std::copysign(kKnee + (1 - kKnee) * std::tanh(excess / (1 - kKnee)), sample);
}

/// One pass through a sound.
class Decoder {
 public:
  explicit Decoder(std::string_view ogg) : rest_(ogg) {
    // The library keeps `this` as its data source, so a decoder must stay at its address; hence no
    // copying. Without a seek callback the stream only runs forwards, and a repeat needs a new
    // decoder.
    open_ = ov_open_callbacks(this, &file_, nullptr, 0, {read, nullptr, nullptr, nullptr}) == 0;
  }
  ~Decoder() {
    if (open_) ov_clear(&file_);
  }
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  /// The next samples, at most `most`; none at the end.
  std::span<const float> next(std::size_t most) {
    float** channels = nullptr;
    const long count = open_ ? ov_read_float(&file_, &channels, static_cast<int>(most), nullptr) : 0;
    // A negative count is an error code, and it ends the pass just as the end of the stream does.
    if (count <= 0) return {};
    return {channels[0], static_cast<std::size_t>(count)};
  }

 private:
  static std::size_t read(void* buffer, std::size_t size, std::size_t count, void* decoder) {
    std::string_view& rest = static_cast<Decoder*>(decoder)->rest_;
    const std::size_t copied = rest.copy(static_cast<char*>(buffer), size * count);
    rest.remove_prefix(copied);
    return copied / size;
  }

  std::string_view rest_;
  OggVorbis_File file_{};
  bool open_ = false;
};

}  // namespace

class Mixer::Voice {
 public:
  Voice(const Sound& sound, double volume, int loops, SoundChannel channel)
      : ogg_(sound.ogg),
        volume_(static_cast<float>(volume)),
        loops_(loops),
        channel_(channel),
        decoder_(*ogg_) {}

  SoundChannel channel() const { return channel_; }

  /// Returns whether there is more to play.
  bool addTo(std::span<float> samples) {
    bool justRestarted = false;
    while (!samples.empty()) {
      const auto decoded = decoder_->next(samples.size());
      if (decoded.empty()) {
        // A loop count of 1 or less plays the sound once. A pass that yields nothing right after a
        // restart ends the voice, or a sound without samples would spin here through all its
        // loops.
        if (--loops_ <= 0 || justRestarted) return false;
        decoder_.emplace(*ogg_);
      }
      justRestarted = decoded.empty();
      for (std::size_t i = 0; i < decoded.size(); ++i) samples[i] += decoded[i] * volume_;
      samples = samples.subspan(decoded.size());
    }
    return true;
  }

 private:
  // Declared before the decoder, which reads from this string and so must be destroyed first.
  std::shared_ptr<const std::string> ogg_;
  float volume_;
  int loops_;
  SoundChannel channel_;
  std::optional<Decoder> decoder_;
};

Mixer::Mixer() = default;
Mixer::~Mixer() = default;

SoundChannel Mixer::play(const Sound& sound, double volume, int loops) {
  if (!sound.ogg) return 0;
  // The headers are parsed before the lock is taken, so that the card's thread need not wait for
  // it. Counting up first makes the first channel 1 and leaves 0 for none.
  auto voice = std::make_unique<Voice>(sound, volume, loops, ++lastChannel_);
  const std::lock_guard lock(mutex_);
  voices_.push_back(std::move(voice));
  return lastChannel_;
}

void Mixer::stop(SoundChannel channel) {
  const std::lock_guard lock(mutex_);
  std::erase_if(voices_, [channel](const auto& voice) { return voice->channel() == channel; });
}

void Mixer::stopAll() {
  const std::lock_guard lock(mutex_);
  voices_.clear();
}

void Mixer::mix(std::span<float> samples) {
  std::ranges::fill(samples, 0.0F);
  const std::lock_guard lock(mutex_);
  // A voice that ends within this buffer has already added its last samples when it is erased.
  std::erase_if(voices_, [samples](const auto& voice) { return !voice->addTo(samples); });
  std::ranges::transform(samples, samples.begin(), limited);
}

}  // namespace nimbo
