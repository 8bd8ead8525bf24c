/*
 * Feeds the mixer's sum to an SDL audio device, whose callback runs on a thread of SDL's.
 */
#include "platform/desktop/Speaker.h"

#include <SDL.h>

#include <utility>

namespace nimbo {

Speaker::~Speaker() {
  // Closing ends the callback before the mixer it reads is destroyed.
  if (card_ != 0) SDL_CloseAudioDevice(card_);
}

SoundChannel Speaker::play(const Sound& sound, double volume, int loops) {
  if (!std::exchange(tried_, true)) open();
  // Without a card nothing would call `mix`, and voices would pile up.
  return card_ != 0 ? mixer_.play(sound, volume, loops) : 0;
}

void Speaker::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec format{};
  format.freq = kSampleRate;
  format.format = AUDIO_F32SYS;
  format.channels = 1;
  format.samples = 2048;
  format.userdata = &mixer_;
  format.callback = [](void* mixer, Uint8* bytes, int size) {
    static_cast<Mixer*>(mixer)->mix({reinterpret_cast<float*>(bytes), size / sizeof(float)});
  };
  // No format changes are allowed, so SDL converts where the card differs and the callback can
  // count on mono floats.
  card_ = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
  // A device opens paused.
  if (card_ != 0) SDL_PauseAudioDevice(card_, 0);
}

}  // namespace nimbo
