#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/GameOptions.h"
#include "platform/Application.h"
#include "platform/storage/Value.h"
#include "shell/analytics/AnalyticsEvents.h"

namespace nimbo {

class Device;
class HttpClient;
class Level;

/// The whole game on one device. A front end makes it, moves the device's clock, draws the stage and reports
/// touches to it, and passes on the events of its life. Destroying it saves nothing.
class Game final : public Application {
 public:
  /// Starts on the splash. Throws `std::runtime_error`, with one line for the player, when the settings are
  /// bad, the storage folder is in use or a package is missing or damaged; for the packages that start-up
  /// loads later, it is the device's scheduler that throws.
  Game(const GameOptions& options, Device& device);
  ~Game() override;

  Stage& stage() override;

  void back() override;
  void background() override;
  void foreground() override;
  void close() override;

  // For the driver.
  std::string screenLabel() const;
  /// The loaded level, or null.
  Level* level() const;
  /// A saved field by its key; null for an unknown one.
  Value field(std::string_view key) const;
  void observeAnalytics(std::function<void(const AnalyticsEvent&)> observer);
  HttpClient& http();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace nimbo
