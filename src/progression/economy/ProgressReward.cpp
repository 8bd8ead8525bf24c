/*
 * Offers coins back for the current level on a panel, and pays them and marks the level as paid
 * when `claim` is tapped.
 */
#include "progression/economy/ProgressReward.h"

#include <algorithm>

namespace nimbo {
namespace {

constexpr int kSpentForEachCoinBack = 10;
constexpr Millis kHideDelay = 400ms;

}  // namespace

ProgressReward::ProgressReward(HostRoot& host, MainSave& save, Sounds& sounds, Wallet& wallet)
    : save_(save),
      sounds_(sounds),
      wallet_(wallet),
      Reward_Panel_(host.at("Reward_Panel")),
      scope_(host.stage()) {
  host.entered(Screen::Title).connect([this] { hide(); });
}

void ProgressReward::Progress_Reward(int coinsSpent) {
  const int level = save_.ssst();
  if (save_.Arr_levelReward.contains(level)) return;
  // Integer division drops the remainder: 37 coins spent give 3 back, while 0 to 19 give 1.
  const int numRewards = std::max(1, coinsSpent / kSpentForEachCoinBack);
  scope_.reset();
  Reward_Panel_.gotoAndStop(2);
  Reward_Panel_.at("r1").setArguments({std::to_string(numRewards)});
  Reward_Panel_.show();
  scope_.on(Reward_Panel_.at("claim"), Touch::Tap, [=, this] { getProgress_Reward(level, numRewards); });
}

void ProgressReward::getProgress_Reward(int level, int numRewards) {
  save_.Arr_levelReward.append(level);
  wallet_.addCoins(numRewards);
  sounds_.Playsound1("coinsnd1");
  // The tap handler goes before the panel does, so a second tap in the 400 ms until it hides
  // cannot pay again.
  scope_.reset();
  scope_.after(kHideDelay, [this] { hide(); });
}

void ProgressReward::hide() {
  Reward_Panel_.hide();
  Reward_Panel_.gotoAndStop(1);
}

}  // namespace nimbo
