#pragma once

#include <string>
#include <string_view>

#include "platform/audio/AudioOutput.h"
#include "platform/time/Scheduler.h"

namespace nimbo {

/// The machine as the game sees it. The desktop window and the driver are its two forms.
class Device {
 public:
  virtual ~Device() = default;

  Scheduler& scheduler() { return scheduler_; }
  const Scheduler& scheduler() const { return scheduler_; }
  virtual AudioOutput& audio() = 0;

  /// The date, counted from the start of 1970.
  virtual Millis calendar() const = 0;

  /// Opens a link outside the game. Links that fail `isOpenableLink` are dropped.
  void openLink(const std::string& url);

  /// Puts a text that the player shares on the clipboard.
  virtual void share(const std::string& text) = 0;

  /// Ends the game once the current event is over.
  void quit() { running_ = false; }
  bool running() const { return running_; }

 private:
  virtual void launch(const std::string& url) = 0;

  Scheduler scheduler_;
  bool running_ = true;
};

/// The real date, counted from the start of 1970.
Millis today();

/// Whether a link has the scheme http, https or mailto and no control characters.
bool isOpenableLink(std::string_view url);

}  // namespace nimbo
