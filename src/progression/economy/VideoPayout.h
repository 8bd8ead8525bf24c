#pragma once

#include "progression/economy/HintDesk.h"

namespace nimbo {

/// Decides what a watched video pays from what is open at that moment, and then lets the step that
/// waited for coins go on.
class VideoPayout {
 public:
  VideoPayout(HostRoot& host, Wallet& wallet, const CoinShop& shop, HintDesk& hints, Till& till)
      : host_(host), wallet_(wallet), shop_(shop), hints_(hints), till_(till), scope_(host.stage()) {}

  Signal<> AutoSave;

  void WatchVideoSuccess();

 private:
  HostRoot& host_;
  Wallet& wallet_;
  const CoinShop& shop_;
  HintDesk& hints_;
  Till& till_;
  Scope scope_;
};

}  // namespace nimbo
