#pragma once

#include <cstdint>

#include "progression/Wallet.h"
#include "shell/HostRoot.h"
#include "shell/Sounds.h"

namespace nimbo {

/// The panel `mcEarnCoins`, where videos earn coins, or keys while levels are locked. It also holds
/// the button of the daily gift, which never has one to give.
class CoinShop {
 public:
  enum class Page : std::uint8_t { AsLeft, Coins, Keys };

  CoinShop(HostRoot& host, const SavedFields& save, Sounds& sounds, Wallet& wallet);

  Signal<> displayIncentivizedAd;

  void earnCoins(Page page);
  void hide();
  bool isOpen() const { return mcEarnCoins_ && mcEarnCoins_->visible(); }
  bool showsKeys() const;
  /// Ends the wait for a video.
  void stopWaiting();

 private:
  void make();
  void turnTo(Page page);
  void showBalances() const;
  void showVersion(bool shown) const;
  void earnCoinsActivity(const std::string& control);

  HostRoot& host_;
  const SavedFields& save_;
  Sounds& sounds_;
  Wallet& wallet_;
  Scope scope_;
  Clip& mcGiftNotFound_;
  ClipPtr mcEarnCoins_;
};

}  // namespace nimbo
