#pragma once

#include <cstdint>
#include <utility>

#include "progression/economy/CoinShop.h"

namespace nimbo {

/// The step of paid help that waits for coins: the values of `sselectedState`.
enum class PendingStep : std::uint8_t {
  None = 0,
  PENDING_HINT_PANEL = 2,  ///< A video paid a coin while the hint panel was up.
  PENDING_SKIP_PUZZLE = 201,
  PENDING_SKIP_LEVEL = 202,
  PENDING_HINT_SHOP = 203,  ///< The hint panel sent the player to the coin shop.
};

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

  /// `resume` runs once videos have brought the balance up to `price`. A later step takes its place, and
  /// leaving the level drops it.
  void await(PendingStep step, int price, Action resume) {
    sselectedState_ = step;
    price_ = price;
    resume_ = std::move(resume);
  }
  PendingStep sselectedState() const { return sselectedState_; }
  void forgetPendingStep() { await(PendingStep::None, 0, nullptr); }
  /// Closes the shop and runs the waiting step, if the coins now suffice.
  void checkYouHaveEnoughCoins() {
    if (sselectedState_ == PendingStep::None || !canPay(price_)) return;
    const Action resume = std::exchange(resume_, nullptr);
    forgetPendingStep();
    shop_.hide();
    if (resume) resume();
  }

 private:
  const SavedFields& save_;
  Wallet& wallet_;
  CoinShop& shop_;
  PendingStep sselectedState_ = PendingStep::None;
  int price_ = 0;  ///< The price that the waiting step asked.
  Action resume_;
};

}  // namespace nimbo
