/*
 * Renders a score to mono samples by adding every note into one buffer, then treating the mix as a
 * whole. Reverb comes before the loop is folded, so that its tail wraps round too, and scaling
 * comes last, because both change the loudest sample. One generator with its default seed serves
 * the noise of all notes, so each run draws the same numbers.
 */
#include "pack/sound/Synthesiser.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "platform/audio/AudioOutput.h"

namespace nimbo {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kVibratoRate = 5.2;
constexpr double kReverbTail = 2;
constexpr double kHighestPitch = 16000;
constexpr float kSilence = 0.002F;

std::size_t samplesIn(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kSampleRate)); }

/// A state-variable band-pass filter whose pitch may move.
class BandPass {
 public:
  // Call it once a sample: both members carry the filter's state to the next call. `sharpness`
  // must be above 0.
  double next(double input, double pitch, double sharpness) {
    const double gain = std::tan(std::numbers::pi * std::min(pitch, kHighestPitch) / kSampleRate);
    const double band = (first_ + gain * (input - second_)) / (1 + gain * (gain + 1 / sharpness));
    first_ = 2 * band - first_;
    second_ += 2 * gain * band;
    // The narrower and lower the band, the less of the noise it lets through.
    return band / std::sqrt(sharpness * gain);
  }

 private:
  double first_ = 0;
  double second_ = 0;
};

void addNote(std::vector<float>& samples, const Note& note, std::minstd_rand& random) {
  const Instrument& voice = note.instrument;
  const std::size_t first = samplesIn(note.start);
  const std::size_t count = samplesIn(note.length + voice.release);
  samples.resize(std::max(samples.size(), first + count));

  BandPass filter;
  double phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double time = static_cast<double>(i) / kSampleRate;
    const double semitones = voice.glide * std::min(1.0, time / note.length) +
                             voice.vibrato * std::sin(kTurn * kVibratoRate * time);
    const double pitch = note.pitch * std::exp2(semitones / 12);
    // Summing the phase keeps the wave unbroken while the pitch moves. It is not wrapped at a full
    // turn, since a partial with a ratio such as 2.5 would jump there.
    phase += kTurn * pitch / kSampleRate;

    double value = 0;
    for (const Partial& partial : voice.partials) {
      if (pitch * partial.ratio > kHighestPitch) continue;
      value += partial.level * std::exp(-time / partial.decay) * std::sin(phase * partial.ratio);
    }
    if (voice.noise > 0) {
      const double hiss = 2.0 * static_cast<double>(random()) / std::minstd_rand::max() - 1;
      value += voice.noise * std::exp(-time / voice.noiseDecay) * filter.next(hiss, pitch, voice.sharpness);
    }
    // Stays 1 until the note's end, then falls to 0 over the release and is squared below: halfway
    // through, 0.5 gives 0.25.
    const double fade = std::clamp(1 - (time - note.length) / voice.release, 0.0, 1.0);
    const double pulse = std::cos(std::numbers::pi * voice.flutter * time);
    const double envelope = std::min(1.0, time / voice.attack) * fade * fade * pulse * pulse;
    samples[first + i] += static_cast<float>(value * envelope * note.level);
  }
}

/// Damped echoes side by side, smeared by two all-pass stages.
void addReverb(std::vector<float>& samples, double amount) {
  samples.resize(samples.size() + samplesIn(kReverbTail));
  std::vector<float> wet(samples.size());
  for (const std::size_t delay : {1327U, 1559U, 1801U, 2053U, 2311U, 2591U}) {
    std::vector<float> line(delay);
    float damped = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      // The slot still holds what went in `delay` samples ago, so it is read before being
      // overwritten. Feeding back 0.8, below 1, lets the echoes die.
      float& echo = line[i % delay];
      wet[i] += echo / 6;
      damped += (echo - damped) * 0.55F;
      echo = samples[i] + damped * 0.8F;
    }
  }
  for (const std::size_t delay : {577U, 211U}) {
    std::vector<float> line(delay);
    for (std::size_t i = 0; i < wet.size(); ++i) {
      const float delayed = line[i % delay];
      line[i % delay] = wet[i] + delayed / 2;
      // Reads the slot just written, not the old value: the all-pass needs this order.
      wet[i] = delayed - line[i % delay] / 2;
    }
  }
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] += static_cast<float>(amount) * wet[i];
}

}  // namespace

std::vector<float> synthesise(const Score& score) {
  std::vector<float> samples;
  std::minstd_rand random;
  for (const Note& note : score.notes) addNote(samples, note, random);
  if (score.reverb > 0) addReverb(samples, score.reverb);

  const std::size_t loop = samplesIn(score.loopLength);
  if (loop > 0) {
    // A tail longer than the loop wraps several times: with a loop of 100, samples 130 and 230
    // both land on 30.
    for (std::size_t i = loop; i < samples.size(); ++i) samples[i % loop] += samples[i];
    samples.resize(loop);
  }

  // Starting above 0 avoids a division by zero for silence and keeps near-silence from being blown
  // up to the peak.
  float loudest = kSilence;
  for (const float sample : samples) loudest = std::max(loudest, std::abs(sample));
  while (loop == 0 && !samples.empty() && std::abs(samples.back()) < loudest * kSilence) samples.pop_back();
  for (float& sample : samples) sample *= static_cast<float>(score.peak) / loudest;
  return samples;
}

}  // namespace nimbo
