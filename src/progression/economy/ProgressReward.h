#pragma once

#include "progression/Wallet.h"
#include "shell/HostRoot.h"
#include "shell/Sounds.h"
#include "shell/save/MainSave.h"

namespace nimbo {

/// The panel `Reward_Panel` after a completed level: a tenth of the coins spent on its hints comes back,
/// and at least one. Each level pays once in a run.
class ProgressReward {
 public:
  ProgressReward(HostRoot& host, MainSave& save, Sounds& sounds, Wallet& wallet);

  void Progress_Reward(int coinsSpent);

 private:
  void getProgress_Reward(int level, int numRewards);
  void hide();

  MainSave& save_;
  Sounds& sounds_;
  Wallet& wallet_;
  Clip& Reward_Panel_;
  Scope scope_;
};

}  // namespace nimbo
