#include "services/network/Connectivity.h"

namespace nimbo {

Connectivity::Connectivity(HostRoot& host, HttpClient& http, std::string address) : host_(host) {
  // The probe monitors stay idle until a probe starts them. They are there from the start, since a sign-in
  // may ask for the cloud check before the screen "admob".
  for (Probe* probe : {&CloudProbe_, &CloudProbe2_}) {
    probe->monitor = std::make_unique<ReachabilityMonitor>(host_.stage(), http, address);
    probe->monitor->status.connect([probe](bool reachable) {
      if (probe->listening && reachable) {
        probe->end();
        probe->then();
      }
    });
  }
  host_.entered(Screen::Network).connect([this, &http, address = std::move(address)] {
    if (monitor_) return;
    monitor_ = std::make_unique<ReachabilityMonitor>(host_.stage(), http, address);
    monitor_->status.connect([this](bool reachable) { onConnection(reachable); });
    monitor_->start();
  });
}

void Connectivity::onConnection(bool reachable) {
  if (!reachable) {
    isNetworkFailed_ = true;
    return;
  }
  host_.at("internetPopup").hide();
  if (host_.screen() == Screen::GamePage) host_.at("loadingScreen.txtInfo1").hide();
  if (isNetworkFailed_ && host_.screen() >= Screen::AdvertSetUp) reconnected();
  isNetworkFailed_ = false;
}

void Connectivity::Probe::begin(Connectivity& owner) {
  if (!owner.isConnectedToGames()) return;
  listening = true;
  monitor->start();
  // A call while a probe waits adds a window of its own; the first window to end ends the probe.
  DelayDrive = scope.after(kWindow, [this] { end(); });
}

void Connectivity::Probe::end() {
  // Every window goes, so that none left over from an earlier call cuts a later probe short.
  scope.reset();
  DelayDrive = 0;
  monitor->stop();
  listening = false;
}

}  // namespace nimbo
