#pragma once

#include <vector>

namespace nimbo {

/// One sine of an instrument's tone.
struct Partial {
  double ratio = 1;  ///< To the note's pitch.
  double level = 1;
  double decay = 1;  ///< Seconds in which it falls to about a third.
};

/// A tone made of dying sines and of noise filtered around the note's pitch.
struct Instrument {
  std::vector<Partial> partials;
  double noise = 0;
  double noiseDecay = 1;
  double sharpness = 1;  ///< Of the noise filter: 1 hisses, 20 rings.
  double attack = 0.002;
  double release = 0.3;  ///< Seconds in which it fades after the note's end.
  double glide = 0;      ///< Semitones that the pitch has moved by the note's end.
  double vibrato = 0;    ///< Semitones.
  double flutter = 0;    ///< Pulses a second, for rattles and creaks.
};

struct Note {
  Instrument instrument;
  double start = 0;  ///< Seconds.
  double length = 0;
  double pitch = 440;  ///< Hertz.
  double level = 1;
};

struct Score {
  std::vector<Note> notes;
  double reverb = 0;
  double peak = 0;        ///< The loudest sample of the result.
  double loopLength = 0;  ///< Seconds; when set, what rings on past it is heard at the start.
};

/// Mono samples at `kSampleRate`.
std::vector<float> synthesise(const Score& score);

}  // namespace nimbo
