#include "progression/DailyGift.h"

namespace nimbo {

DailyGift::DailyGift(HostRoot& host, const SavedFields& save) : host_(host), save_(save) {
  host_.entered(Screen::Title).connect([this] { InitDailyBonus(); });
}

int DailyGift::RandomBonus() const {
  // An index from an old save may lie past the table; it goes round.
  return BonusRewards.at(save_.RewardStance() % BonusRewards.size());
}

void DailyGift::InitDailyBonus() { host_.at("Titlepanel.mcGiftBox.Nxt_Reward_txt").setText(RandomBonus()); }

}  // namespace nimbo
