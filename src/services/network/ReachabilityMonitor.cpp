#include "services/network/ReachabilityMonitor.h"

namespace nimbo {

void ReachabilityMonitor::start() {
  stop();
  running_ = true;
  probe();
  scope_.every(kInterval, [this] { probe(); });
}

void ReachabilityMonitor::stop() {
  scope_.reset();
  request_ = {};
  running_ = false;
  reported_ = -1;
}

void ReachabilityMonitor::probe() {
  // A probe that is still out when the next is due is given up: the address did not answer in time.
  request_ = http_.get(address_, scope_.guard([this](const HttpResult& result) {
    const bool reachable = result.status >= 200 && result.status < 400;
    if (reported_ == static_cast<int>(reachable)) return;
    reported_ = static_cast<int>(reachable);
    status(reachable);
  }),
                       {}, {.maxBytes = std::size_t{1} << 20, .patience = kPatience});
}

}  // namespace nimbo
