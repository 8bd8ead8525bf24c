#pragma once

#include "progression/economy/Till.h"
#include "shell/save/MainSave.h"

namespace nimbo {

/// Sells hints. With enough coins one is granted at once; otherwise the panel `mcHintPuzzle` offers a
/// video or the shop, and the player asks again when the coins are there.
class HintDesk {
 public:
  HintDesk(HostRoot& host, MainSave& save, Sounds& sounds, Till& till);

  Signal<> displayIncentivizedAd;
  /// A hint has been granted on a request to pay, and, if it was new, what it counts as having cost.
  Signal<> granted;
  Signal<int> paid;

  void deductHintPuzzleCoins(const HelpCallback& callback, int hintId, ComeId kind);
  /// Grants a hint that is paid for already, or free by the level's own rules.
  void reduceHint(const HelpCallback& callback);

  bool isOpen() const { return container_ && container_->visible(); }
  void hide();
  /// Makes the hint that was refused last the step that waits for coins. Its resume closes the panel
  /// and lets the level tidy its strip; the player then asks again.
  void awaitCoins(PendingStep step);
  /// Ends the wait for a video.
  void stopWaiting();

 private:
  void HintdeductCoins(int hintId, ComeId kind);
  void noteHintUse();
  void mcHintPuzzleAction(const std::string& control);

  HostRoot& host_;
  MainSave& save_;
  Sounds& sounds_;
  Till& till_;
  Scope scope_;
  ClipPtr container_;
  int REQUIRED_HINT_PUZZLE_COINS_ = 1;  ///< The price of the last request.
};

}  // namespace nimbo
