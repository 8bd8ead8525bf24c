#pragma once

#include "progression/levels/LevelFlow.h"
#include "shell/Settings.h"
#include "shell/links/LinkConfirm.h"

namespace nimbo {

/// Records a completed level, played or bought, in every lasting record, and wires the host's buttons on its
/// completion panel. The records are complete before anyone hears of them, so no write holds half of them.
class Completion {
 public:
  Completion(HostRoot& host, MainSave& save, Sounds& sounds, LevelFlow& flow, LinkConfirm& linkConfirm,
             Device& device, const Settings::Links& links, const AnalyticsEvents& analytics);

  /// A level is recorded as completed, and `LearderValue` is up to date. The main save is written next.
  Signal<int> completed;
  /// Exactly three levels are completed, and the player has not put the new-game campaign off.
  Signal<> newgamepromotionHandler;
  /// 50 ms after a completion.
  Signal<> autoSaveDue;
  /// 200 ms after a completion, if its panel is still on show.
  Signal<> Progress_Reward;

  void shared_object(int level, const LevelResult& result);

  /// Adds a paid hint to what the current level has cost.
  void countPaidHint(int coins);
  /// The coins spent in the level of the latest first completion.
  int UseCoinCount() const { return UseCoinCount_; }

 private:
  void recordStars(int level, int stars);
  void reportSpending(int level);
  void recordCompleted(int level);
  void wirePanel(Clip& panel);
  /// Shows the next of the maker's games on the banner `promo1`, whose button opens its store page.
  void showOtherGame(Clip& banner);

  HostRoot& host_;
  MainSave& save_;
  Sounds& sounds_;
  LevelFlow& flow_;
  LinkConfirm& linkConfirm_;
  Device& device_;
  const Settings::Links& links_;
  const AnalyticsEvents& analytics_;
  Scope scope_;
  int UseCoinCount_ = 0;
};

}  // namespace nimbo
