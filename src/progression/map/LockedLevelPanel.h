#pragma once

#include "progression/Wallet.h"
#include "shell/HostRoot.h"
#include "shell/Sounds.h"

namespace nimbo {

/// The keys that open a locked level: two, and one more for every five levels into its chapter.
constexpr int keyPrice(int level) { return 2 + (numberInChapter(level) - 1) / 5; }

/// The panel `cantUse_Panel`, which offers to open the locked level `ssst` for keys. Levels are locked only
/// in a save whose `random_reward` is false.
class LockedLevelPanel {
 public:
  LockedLevelPanel(HostRoot& host, MainSave& save, Sounds& sounds, Wallet& wallet);

  /// The keys are paid, and the level is to start.
  Signal<> opened;
  /// The coin shop is to open on its keys page.
  Signal<> keysWanted;

  void offer();

 private:
  void showFrame(int frame);
  void openfunn();

  MainSave& save_;
  Sounds& sounds_;
  Wallet& wallet_;
  Clip& panel_;
  Scope scope_;
};

}  // namespace nimbo
