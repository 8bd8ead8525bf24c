#include "progression/achievements/Achievements.h"

#include <algorithm>
#include <numeric>

namespace nimbo {
namespace {

/// Entry N - 1 is for achievement N.
constexpr std::array kTriggerLevels = {2, 6, 8, 10, 13, 18, 22, 26, 32, 0, 40, 44, 0, 50, 52, 60, 66};
constexpr int kAchievementCount = kTriggerLevels.size();

/// A second way to an achievement: the figure to reach.
struct Goal {
  int id;
  int figure;
};
constexpr Goal kReplays{2, 10};
constexpr Goal kMinutesForFirstLevels{3, 10};
constexpr Goal kFlourishInLevel{4, 27};
constexpr Goal kPuzzleSkips{8, 10};
constexpr Goal kHints{9, 100};

constexpr int kFirstDelayedId = 10;
constexpr Millis kPopUpDelay = 6000ms;

/// A time of whole minutes counts as not recorded yet.
bool isRecorded(int seconds) { return seconds % 60 != 0; }

/// Where the pop-up stands on one layout: its top left corner and its size.
struct Spot {
  Point corner;
  double scale = 1;
};
constexpr Spot kOverPlay{{422, 44}, .76};        ///< Below the bar of the level's progress.
constexpr Spot kOverLoading{{370, 108}, .9};     ///< Below the level's name.
constexpr Spot kBesideCompletion{{8, 602}, .9};  ///< Bottom left, clear of the panel and its buttons.
constexpr Spot kBelowMap{{562, 612}, .88};       ///< Below the path of levels and the chapter cards.
constexpr Spot kOverTown{{708, 388}, .95};       ///< Between the name of the game and its buttons.
constexpr Spot kOverTrophy{{355, 70}};           ///< Above the title of the cards.
constexpr Spot kBelowContacts{{448, 636}, .68};  ///< Below the ways to write to us.
constexpr Spot kBelowDone{{397, 614}, .85};      ///< Below the button that closes the languages.

Spot spotOn(const HostRoot& host) {
  switch (host.screen()) {
    case Screen::Title:
      return kOverTown;
    case Screen::GameSelection:
      return kBelowMap;
    case Screen::GamePage:
      if (const Level* level = host.level()) return level->scene() == "cong" ? kBesideCompletion : kOverPlay;
      return kOverLoading;
    case Screen::Achieve:
      return kOverTrophy;
    case Screen::SettingPanel:
      return kBelowContacts;
    case Screen::LangBg:
      return kBelowDone;
    default:
      return kOverPlay;
  }
}

}  // namespace

int achievementLevel(int id) { return id >= 1 && id <= kAchievementCount ? kTriggerLevels.at(id - 1) : 0; }

Achievements::Achievements(HostRoot& host, MainSave& save, Sounds& sounds)
    : host_(host),
      save_(save),
      scope_(host.stage()),
      rewardpanel_(host.at("rewardpanel")),
      flourish_(host.at("flourish")) {
  scope_.on(rewardpanel_.at("share"), Touch::Press, [this, &sounds] {
    sounds.btnSoundFun();
    rewardpanel_.hide();
  });
  flourish_.gotoAndStop(1);
  flourish_.hide();
  scope_.onFrame(flourish_, flourish_.length(), [this] {
    flourish_.stop();
    flourish_.hide();
    if (save_.ssst() == kFlourishInLevel.figure) AchievementFun(kFlourishInLevel.id);
  });
  for (int screen = static_cast<int>(Screen::Title); screen <= static_cast<int>(Screen::LangBg); ++screen) {
    host.entered(static_cast<Screen>(screen)).connect([this] { placePopUp(); });
  }
}

void Achievements::AchievementFun(int id) {
  if (id < 1 || id > kAchievementCount || !save_.Arr_achieveFin.addOnce(id)) return;
  save_.MainStorage();
  if (id < kFirstDelayedId) return MissionPanelAppear(id);
  scope_.after(kPopUpDelay, [this, id] { MissionPanelAppear(id); });
}

void Achievements::levelCompleted(int level) {
  placePopUp();
  for (int id = 1; id <= kAchievementCount; ++id) {
    if (achievementLevel(id) == level) AchievementFun(id);
  }
}

void Achievements::countReplay(int level) {
  ReplayArray_.insert(level);
  if (std::ssize(ReplayArray_) == kReplays.figure && save_.isCompleted(level)) AchievementFun(kReplays.id);
}

void Achievements::countPuzzleSkip() {
  if (++SkipCount_ == kPuzzleSkips.figure) AchievementFun(kPuzzleSkips.id);
}

void Achievements::countHint() {
  if (++HintCount_ == kHints.figure) AchievementFun(kHints.id);
}

void Achievements::recordTime(int level, int seconds) {
  if (level >= 1 && level <= std::ssize(firstTimes_) && !isRecorded(firstTimes_.at(level - 1))) {
    firstTimes_.at(level - 1) = seconds;
  }
  if (!std::ranges::all_of(firstTimes_, isRecorded)) return;
  const long long minutes = std::accumulate(firstTimes_.begin(), firstTimes_.end(), 0LL) / 60;
  if (minutes <= kMinutesForFirstLevels.figure) AchievementFun(kMinutesForFirstLevels.id);
}

void Achievements::playFlourish() {
  flourish_.show();
  flourish_.gotoAndPlay(2);
}

void Achievements::placePopUp() {
  const Spot spot = spotOn(host_);
  rewardpanel_.moveTo(spot.corner);
  rewardpanel_.setScale(spot.scale);
}

void Achievements::MissionPanelAppear(int id) {
  placePopUp();
  Clip& txt = rewardpanel_.at("txt");
  txt.gotoAndStop(id);
  txt.setArguments({std::to_string(achievementLevel(id))});
  rewardpanel_.show();
}

}  // namespace nimbo
