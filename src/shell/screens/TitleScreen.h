#pragma once

#include "shell/ExitPanel.h"
#include "shell/HostRoot.h"
#include "shell/Sounds.h"
#include "shell/links/LinkConfirm.h"
#include "shell/links/Links.h"
#include "shell/save/MainSave.h"

namespace nimbo {

/// Screen "Title", the main menu. Reaching it for the first time is what makes the main save valid.
class TitleScreen {
 public:
  /// Without `gameServices` on the device, the leaderboard button is not shown.
  TitleScreen(HostRoot& host, MainSave& save, Sounds& sounds, Links& links, LinkConfirm& linkConfirm,
              ExitPanel& exitPanel, bool gameServices);

  // Buttons that lead elsewhere; each has clicked already.
  Signal<> onEarnFun2;  ///< The coin shop.
  Signal<> showLeaderBoard;
  Signal<> newsclicked;

  /// Whether a campaign for a new game is running, which later entries show as a badge.
  void setNewGameLaunched(bool launched) { newGamelaunch_ = launched; }

 private:
  void enter();
  void showBadges(const Clip& panel) const;
  void wireButtons(const Clip& panel);
  static void leaveOutLeaderboard(const Clip& panel);
  void onclickstartFun(Clip& button);

  HostRoot& host_;
  MainSave& save_;
  Sounds& sounds_;
  Links& links_;
  LinkConfirm& linkConfirm_;
  ExitPanel& exitPanel_;
  const bool gameServices_;
  bool newGamelaunch_ = false;
};

}  // namespace nimbo
