#pragma once

#include "progression/economy/Till.h"
#include "shell/analytics/AnalyticsEvents.h"
#include "shell/save/MainSave.h"

namespace nimbo {

/// Sells the way past a puzzle, which the level has already asked about, and past a whole level, which
/// the panel `mcSkiplevel` asks about. A skip that finds too few coins is taken up again after the shop.
class SkipDesk {
 public:
  SkipDesk(HostRoot& host, MainSave& save, Sounds& sounds, Till& till, const AnalyticsEvents& analytics);

  /// A puzzle skip has been granted on a request to pay.
  Signal<> puzzleSkipped;

  void deductSkipPuzzleCoins(int puzzleId, const HelpCallback& callback);
  /// Records and grants a puzzle skip without charge.
  void reduceSkip(int puzzleId, const HelpCallback& callback);
  void skipThisLevel(const HelpCallback& callback);

  /// Closes both panels and drops their requests.
  void hide();

 private:
  /// Shows a panel whose buttons close it and then run `confirm` or `close`.
  void ask(Clip& container, int price, Action confirm, Action close);
  void LeveldeductCoins(const HelpCallback& callback);

  HostRoot& host_;
  MainSave& save_;
  Sounds& sounds_;
  Till& till_;
  const AnalyticsEvents& analytics_;
  Scope scope_;
  ClipPtr mcSkipPuzzleContainer_;
  ClipPtr mcSkiplevelContainer_;
};

}  // namespace nimbo
