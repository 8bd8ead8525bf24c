#pragma once

#include <string>

#include "platform/Signal.h"
#include "platform/display/Scope.h"
#include "platform/net/HttpClient.h"

namespace nimbo {

/// Watches one web address with HTTP probes. Once started it reports the first answer and then every change:
/// true when a server answered with a status below 400, false when none did or it answered with an error.
class ReachabilityMonitor {
 public:
  /// How long apart the probes start, and how long one may take.
  static constexpr Millis kInterval = 5000ms;
  static constexpr std::chrono::seconds kPatience{4};

  ReachabilityMonitor(Stage& stage, HttpClient& http, std::string address)
      : http_(http), address_(std::move(address)), scope_(stage) {}

  Signal<bool> status;

  /// Starts anew, also while it runs: the next answer is reported whatever it is.
  void start();
  void stop();
  bool running() const { return running_; }
  const std::string& address() const { return address_; }

 private:
  void probe();

  HttpClient& http_;
  std::string address_;
  Scope scope_;
  HttpRequest request_;
  bool running_ = false;
  int reported_ = -1;  ///< The last report: -1 none since the start, else 0 or 1.
};

}  // namespace nimbo
