#pragma once

#include <array>

#include "shell/HostRoot.h"
#include "shell/save/SavedFields.h"

namespace nimbo {

/// The title screen's gift box `mcGiftBox`, which names the coins of the next daily gift, and its button
/// `bonus`. No gift ever becomes due, so both rest hidden and the button does nothing; the coin shop's gift
/// button says that none is available.
class DailyGift {
 public:
  /// Coins of successive gifts.
  static constexpr std::array BonusRewards = {3, 4, 5, 3, 4, 5, 3};

  DailyGift(HostRoot& host, const SavedFields& save);

  /// Coins of the next gift.
  int RandomBonus() const;

 private:
  void InitDailyBonus();

  HostRoot& host_;
  const SavedFields& save_;
};

}  // namespace nimbo
