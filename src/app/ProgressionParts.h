#pragma once

#include "app/LevelHostAdapter.h"
#include "progression/DailyGift.h"
#include "progression/achievements/AchievementsScreen.h"
#include "progression/levels/LevelLoader.h"
#include "progression/map/LockedLevelPanel.h"

namespace nimbo {

/// The road from the level map through a level and back, with the wallet and the achievements.
struct ProgressionParts {
  explicit ProgressionParts(ShellParts& shell);

  Wallet wallet;
  Achievements achievements;
  AchievementsScreen achievementsScreen;
  RatingPrompt rating;
  DailyGift gift;
  LevelMap map;
  LockedLevelPanel lockedLevel;
  LevelFiles files;
  LevelFlow flow;
  Completion completion;
  LevelHostAdapter levelHost;
  LevelLoader loader;
};

}  // namespace nimbo
