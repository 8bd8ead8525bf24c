#pragma once

#include "level/LevelRules.h"
#include "level/LevelSave.h"
#include "level/Scenes.h"

namespace nimbo {

/// Minutes and seconds, each of at least two digits.
std::string clockText(int seconds);

/// The bar along the top of the play area: level number, play time, progress, coins and three buttons.
class HeadUpDisplay {
 public:
  HeadUpDisplay(Stage& stage, LevelHost& host, Scenes& scenes, LevelSave& save);

  /// Shows and saves the share of the milestones that is reached.
  void showProgress(Milestones milestones);
  /// Fills the bar without saving that.
  void showGoalReached() { showPercent(100); }
  void showLevelNumber();
  /// A puzzle's hint costs more than the tag says; its own panel shows that price.
  void showHintPrice(bool shown) { mcGamePlayUI_.at("bghinttxt").setVisible(shown); }
  void showTime(const std::string& text) { mcGamePlayUI_.at("timeText").setText(text); }
  void updateCoins();

  Signal<> hintPressed;
  Signal<> objectivePressed;
  Signal<> coinsPressed;

 private:
  void showPercent(int percent);

  LevelHost& host_;
  LevelSave& save_;
  Scope scope_;
  Clip& mcGamePlayUI_;
};

}  // namespace nimbo
