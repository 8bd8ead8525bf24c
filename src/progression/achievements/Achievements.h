#pragma once

#include <array>
#include <set>

#include "shell/HostRoot.h"
#include "shell/Sounds.h"
#include "shell/save/MainSave.h"

namespace nimbo {

/// The level whose completion unlocks an achievement; 0 for one that no completion does.
int achievementLevel(int id);

/// The seventeen one-time goals: what unlocks each, and the pop-up `rewardpanel` that announces it. The
/// counts behind them start anew with every run of the game.
class Achievements {
 public:
  Achievements(HostRoot& host, MainSave& save, Sounds& sounds);

  /// Unlocks an achievement, unless it is unlocked already or there is none of that id.
  void AchievementFun(int id);

  void levelCompleted(int level);
  /// A completed level is played again from its completion panel.
  void countReplay(int level);
  /// A puzzle skip or a hint was granted, paid or free.
  void countPuzzleSkip();
  void countHint();
  /// Notes how long one of the first three levels took; other levels do not count.
  void recordTime(int level, int seconds);
  /// Plays the clip `flourish`, whose end is a goal in level 27.
  void playFlourish();
  /// Moves the pop-up to where it covers no title and no control of what is on show. Each screen calls it
  /// on entry; the game page's other changes (a level loaded, completed, replayed or left) call it too.
  void placePopUp();

 private:
  void MissionPanelAppear(int id);

  HostRoot& host_;
  MainSave& save_;
  Scope scope_;
  Clip& rewardpanel_;
  Clip& flourish_;
  std::set<int> ReplayArray_;
  int SkipCount_ = 0;
  int HintCount_ = 0;
  std::array<int, 3> firstTimes_{};  ///< Seconds that levels 1 to 3 took.
};

}  // namespace nimbo
