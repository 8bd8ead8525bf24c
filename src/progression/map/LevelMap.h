#pragma once

#include <optional>

#include "progression/Wallet.h"
#include "shell/HostRoot.h"
#include "shell/Sounds.h"

namespace nimbo {

/// Screen "gameselection": a chapter chooser, and for each chapter a strip of level buttons that slides by
/// pages of ten. It is built anew on every entry.
class LevelMap {
 public:
  LevelMap(HostRoot& host, MainSave& save, Sounds& sounds, Wallet& wallet);

  // A level was touched, and is now `ssst`.
  Signal<> openLevelChosen;
  Signal<> lockedLevelChosen;

  // Buttons that lead elsewhere; none has clicked.
  Signal<> coinsWanted;  ///< The coin shop, on its coins page.
  Signal<> keysWanted;   ///< The coin shop, on its keys page.
  Signal<> share_btnFun;
  Signal<> ContactFun2;
  Signal<> newsclicked;

  /// Has the next entry open on the page of a level just left. The last chapter opens on the chooser.
  void openAt(int level);
  /// Whether a campaign for a new game is running, which later entries show as a badge.
  void setNewGameLaunched(bool launched) { newGamelaunch_ = launched; }

 private:
  void enter();
  void wireButtons();
  /// A clip of the map panel; only while the screen is shown.
  Clip& at(std::string_view path) const { return host_.at("levelpanel").at(path); }
  Clip& strip() const;
  void showBalances();
  void showChapter(std::size_t chapter);
  void showLevelButton(Clip& button, int level);
  void showArrows();
  void turnPage(int step);
  void onSlideChange(const Clip& button, int level);

  HostRoot& host_;
  MainSave& save_;
  Sounds& sounds_;
  Wallet& wallet_;
  std::optional<int> returningFrom_;
  std::size_t chapter_ = 0;  ///< The one whose strip was shown last.
  bool newGamelaunch_ = false;
};

}  // namespace nimbo
