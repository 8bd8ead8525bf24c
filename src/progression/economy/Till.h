#pragma once

#include <utility>

#include "progression/economy/CoinShop.h"

namespace nimbo {

/// What all paid help has in common: the test of the balance, the charge, and the way through the coin
/// shop and back when coins are short.
class Till {
 public:
  Till(const SavedFields& save, Wallet& wallet, CoinShop& shop) : save_(save), wallet_(wallet), shop_(shop) {}

  /// The price of an aid that costs nothing in the first level of a chapter.
  int unlessFree(int price) const { return isFreeHelpLevel(save_.ssst()) ? 0 : price; }
  bool canPay(int price) const { return price == 0 || save_.totalCoins() >= price; }
  /// Takes the price, shows the new balance everywhere and writes the main save.
  void charge(int price) { wallet_.addCoins(-price); }

  /// Writes a price and the balance into a panel.
  void quote(const Clip& panel, int price, std::string_view balanceText = "txtCoins") const {
    panel.at("price").setText(price);
    panel.at(balanceText).setText(save_.totalCoins());
  }

  void openShop() { shop_.earnCoins(CoinShop::Page::Coins); }

  /// `resume` runs once videos have brought the balance up to `price`, unless the level is left first.
  void await(int price, Action resume) {
    price_ = price;
    sselectedState_ = std::move(resume);
  }
  void forgetPendingStep() { sselectedState_ = nullptr; }
  /// Runs the waiting step and closes the shop, if the coins now suffice.
  void checkYouHaveEnoughCoins() {
    if (!sselectedState_ || !canPay(price_)) return;
    shop_.hide();
    std::exchange(sselectedState_, nullptr)();
  }

 private:
  const SavedFields& save_;
  Wallet& wallet_;
  CoinShop& shop_;
  Action sselectedState_;  ///< The one step that waits for coins.
  int price_ = 0;
};

}  // namespace nimbo
