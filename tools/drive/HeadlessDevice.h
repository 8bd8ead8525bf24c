#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Device.h"

namespace nimbo {

/// Something that left the game.
struct Outgoing {
  enum class Kind { Sound, Analytics, Link, Share };

  Kind kind;
  std::string text;  ///< The sound's or event's name, the address, or what was shared.
  double volume = 0;
  std::map<std::string, std::string> params;
};

/// A machine without window or sound card, which writes down what the game sends out. Its calendar
/// moves with game time.
class HeadlessDevice : public Device, private AudioOutput {
 public:
  explicit HeadlessDevice(Millis startDate) : startDate_(startDate) {}

  AudioOutput& audio() override { return *this; }
  Millis calendar() const override { return startDate_ + scheduler().now(); }
  void share(const std::string& text) override { outgoing.push_back({Outgoing::Kind::Share, text}); }

  std::vector<Outgoing> outgoing;
  /// The names of the loops that have been started and not stopped.
  std::map<SoundChannel, std::string> music;

 private:
  void launch(const std::string& url) override { outgoing.push_back({Outgoing::Kind::Link, url}); }
  SoundChannel play(const Sound& sound, double volume, int loops) override {
    outgoing.push_back({Outgoing::Kind::Sound, sound.name, volume});
    ++lastChannel_;
    if (loops == kLoopForever) music[lastChannel_] = sound.name;
    return lastChannel_;
  }
  void stop(SoundChannel channel) override { music.erase(channel); }
  void stopAll() override { music.clear(); }

  Millis startDate_;
  SoundChannel lastChannel_ = 0;
};

}  // namespace nimbo
