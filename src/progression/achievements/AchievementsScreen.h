#pragma once

#include "progression/Wallet.h"
#include "shell/HostRoot.h"
#include "shell/Sounds.h"

namespace nimbo {

/// Screen "achieve": 24 cards, four to a page. Touching the card of an unlocked achievement claims its coins.
class AchievementsScreen {
 public:
  AchievementsScreen(HostRoot& host, MainSave& save, Sounds& sounds, Wallet& wallet);

 private:
  void enter();
  /// A clip of the content; only while the screen is shown.
  Clip& at(const std::string& name) const { return host_.at("mcContent").at(name); }
  bool isShown() const { return host_.screen() == Screen::Achieve; }
  void showCard(int id);
  void showBalance();
  void showArrows();
  void turnPage(int step);
  void touchCard(int id);
  void AchieveSuccess(int id);

  HostRoot& host_;
  MainSave& save_;
  Sounds& sounds_;
  Wallet& wallet_;
  Scope claims_;  ///< A claim goes through even when the screen is left at once.
  int page_ = 0;
};

}  // namespace nimbo
