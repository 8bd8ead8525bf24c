#pragma once

#include <functional>

#include "services/network/ReachabilityMonitor.h"
#include "shell/HostRoot.h"

namespace nimbo {

/// The three monitors of the reachability address: `monitor` runs for the whole run and clears the
/// no-internet notice; `CloudMonitor` and `CloudMonitor2` probe for at most `kWindow` before a cloud
/// operation.
class Connectivity {
 public:
  static constexpr Millis kWindow = 3000ms;

  /// `monitor` waits for the screen "admob", which creates and starts it.
  Connectivity(HostRoot& host, HttpClient& http, std::string address);

  /// Whether the player has been signed in to game services at some moment of this run.
  std::function<bool()> isConnectedToGames = [] { return false; };
  /// The network is back after an outage: an interstitial is wanted unless one is loaded.
  Signal<> reconnected;
  /// The probes found the network: the cloud auto-save, and the cloud check once per install.
  Signal<> AutoSave;
  Signal<> AutoCheckSnapShot;

  /// Probe with `CloudMonitor`, then `AutoSave`.
  void CheckNetBeforeSave() { CloudProbe_.begin(*this); }
  /// Probe with `CloudMonitor2`, then `AutoCheckSnapShot`.
  void CheckNetBeforeAutoSave() { CloudProbe2_.begin(*this); }

  /// `monitor` reported the address unreachable, and no report of it reachable has come since.
  bool isNetworkFailed() const { return isNetworkFailed_; }
  /// Null before the screen "admob".
  const ReachabilityMonitor* appMonitor() const { return monitor_.get(); }

 private:
  /// One probe monitor with its window `DelayDrive` (or `DelayDrive2`).
  struct Probe {
    Probe(Stage& stage, Signal<>& then) : scope(stage), then(then) {}
    void begin(Connectivity& owner);
    void end();

    std::unique_ptr<ReachabilityMonitor> monitor;
    Scope scope;
    Signal<>& then;
    TimerId DelayDrive = 0;
    bool listening = false;
  };

  void onConnection(bool reachable);

  HostRoot& host_;
  std::unique_ptr<ReachabilityMonitor> monitor_;
  Probe CloudProbe_{host_.stage(), AutoSave};
  Probe CloudProbe2_{host_.stage(), AutoCheckSnapShot};
  bool isNetworkFailed_ = false;
};

}  // namespace nimbo
