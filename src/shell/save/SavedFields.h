#pragma once

#include <deque>
#include <limits>

#include "shell/save/SavedField.h"

namespace nimbo {

inline constexpr int kLevelCount = 100;
inline constexpr int kLevelsPerBlock = 10;

/// "Game" followed by the level number: a level's key in its block and in `completed`.
std::string slotKey(int level);
/// "1to10" for levels 1 to 10, and so on.
std::string blockRange(int level);

/// Every lasting field of the game, each declared once with its key, kind and default. The keys are those
/// of the save files that players already have, and must not change.
class SavedFields : public SaveObject {
 public:
  // The wallet.
  Saved<int> totalCoins{*this, "totalCoins", 10};
  Saved<int> tcoin{*this, "tcoin", 0,
                   Restored::kNo};  ///< Copy of the coins; its presence marks a valid save.
  Saved<int> NewTotalKeyCount{*this, "NewTotalKeyCount", 2};
  Saved<int> claimstr{*this, "claimstr"};  ///< 104 once a video was started from the hint panel.

  // Levels and progress.
  Saved<int> ssst{*this, "ssst"};                         ///< The current level.
  Saved<int> currarr{*this, "currarr", 1};                ///< The level last started.
  SavedList arrcurrentLevel{*this, "arrcurrentLevel"};    ///< Levels started and not completed since.
  SavedList arrWaitingRemove{*this, "arrWaitingRemove"};  ///< The unlocked levels.
  SavedMap completed{*this, "completed"};  ///< True under the `slotKey` of each completed level.
  SavedList levelarr{*this, "levelarr", zeroPerLevel()};    ///< Entry N is N once level N is completed.
  SavedList StarArray{*this, "StarArray", zeroPerLevel()};  ///< Entry N is level N's stars plus one.
  Saved<int> SstarCount{*this, "SstarCount"};               ///< The stars of all first completions.
  Saved<int> completedLevels{*this, "completedLevels"};  ///< Zeroed by the level map: see `completedCount`.
  Saved<int> chapter1var{*this, "chapter1var"};          ///< Completed levels of each chapter.
  Saved<int> chapter2var{*this, "chapter2var"};
  Saved<int> chapter3var{*this, "chapter3var"};
  Saved<int> LearderValue{*this,
                          "LearderValue"};  ///< Completed levels: leaderboard score and cloud merge key.
  Saved<bool> levelComplete{*this, "levelComplete"};  ///< Both are set while a paid skip finishes the level.
  Saved<bool> lskipvar{*this, "lskipvar"};
  Saved<bool> Tutvar{*this, "Tutvar"};                        ///< The tutorial was finished or declined.
  SavedList DeleteCheckArray{*this, "DeleteCheckArray"};      ///< Completed levels whose cached files may go.
  SavedList SpentCount{*this, "SpentCount", zeroPerLevel()};  ///< Coins spent in each level.
  SavedList HintSpent{*this, "HintSpent", zeroPerLevel(), Restored::kNo};  ///< Hints bought in each level.
  SavedList Arr_levelReward{*this, "Arr_levelReward", {}, Restored::kNo};  ///< Progress rewards claimed.

  // Paid help.
  SavedList Arr_hintUse{*this, "Arr_hintUse"};                      ///< Levels in which a hint was used.
  SavedList arrWalkthroughEnabled{*this, "arrWalkthroughEnabled"};  ///< Entry N is N once its video is paid.
  /// Entry P of list N is N once the video of puzzle P in level N is paid.
  SavedList arrpuzzlevideothroughEnabled{*this, "arrpuzzlevideothroughEnabled", noPuzzleVideos()};
  SavedList SarrShownHint{*this, "SarrShownHint"};            ///< Room hints paid for, and hotspots visited.
  SavedList ZSarrShownHint{*this, "ZSarrShownHint"};          ///< Other hints paid for.
  SavedList SSKarrShownHint{*this, "SSKarrShownHint"};        ///< Puzzle skips paid for.
  Saved<bool> dontshow_videovar{*this, "dontshow_videovar"};  ///< Buy walkthroughs without being asked.
  Saved<bool> dontshow_puzzlevar{*this, "dontshow_puzzlevar", false, Restored::kNo};  ///< And puzzle videos.

  // Achievements, rating and access to levels.
  SavedList Arr_achieveFin{*this, "Arr_achieveFin"};      ///< Achievements unlocked.
  SavedList Arr_isAchieve{*this, "Arr_isAchieve"};        ///< Those already shown as unlocked.
  SavedList Arr_isAchieveGet{*this, "Arr_isAchieveGet"};  ///< Those whose coins were claimed.
  Saved<bool> Rating_already{*this, "Rating_already"};    ///< The rating prompt was answered.
  Saved<bool> Rate_Now{*this, "Rate_Now"};                ///< The player took its rate button.
  Saved<int> starRating{*this, "starRating"};
  Saved<bool> random_reward{*this, "random_reward", true};  ///< All levels are open on the map.
  // Restored from older saves and never written.
  Saved<std::uint32_t> RewardStance{*this, "RewardStance"};   ///< Index of the next daily gift.
  Saved<bool> isGiftBoxAvaiable{*this, "isGiftBoxAvaiable"};  ///< A daily gift can be claimed.

  // The shell.
  Saved<std::string> Language{*this, "Language", "english"};
  Saved<std::string> Langstr{*this, "Langstr"};  ///< The language's number from 1; empty until one is chosen.
  Saved<bool> LangPanelSaw{*this, "LangPanelSaw"};             ///< The language screen was closed once.
  Saved<bool> ReadPrivacy{*this, "ReadPrivacy"};               ///< The first-run notice was confirmed.
  Saved<bool> effctsound{*this, "effctsound", true};           ///< Sound effects are on.
  Saved<bool> bgsoundon{*this, "bgsoundon", true};             ///< Music is on.
  Saved<std::uint32_t> SessionNumber{*this, "SessionNumber"};  ///< How often the game was started.
  Saved<bool> IEntered{*this, "IEntered"};                     ///< The title screen was reached once.
  Saved<bool> GameOpened{*this, "GameOpened"};
  Saved<bool> isNotificationDenied{*this, "isNotificationDenied"};
  Saved<bool> consent_showed{*this, "consent_showed"};  ///< The advert consent was given or its form closed.
  Saved<bool> adsshow{*this, "adsshow"};                ///< A level was loaded once.

  // Online services.
  Saved<bool> CloudCheck1{*this, "CloudCheck1"};  ///< The cloud check after the first sign-in began.
  Saved<bool> IsUpdateClicked{*this,
                              "IsUpdateClicked"};  ///< An update was announced, its reward not claimed.
  Saved<bool> RewardShown{*this, "RewardShown"};   ///< The update reward was claimed.
  Saved<std::string> CurChange{*this, "CurChange", "1"};  ///< The new-release change counter last applied.
  Saved<double> LastShownPromo{*this, "LastShownPromo"};  ///< Index of the new-release entry shown.
  Saved<int> PromotionDownloaded{*this, "PromotionDownloaded"};  ///< 1 while its package is in storage.
  Saved<int> FullPromotion{*this, "FullPromotion"};              ///< Version of that package.
  Saved<int> promoshowed{*this, "promoshowed"};                  ///< 0 never shown, 1 shown, 2 answered.
  Saved<bool> stvalue{*this, "stvalue"};                         ///< The promotion's day clock is running.
  Saved<double> entry{*this, "entry", std::numeric_limits<double>::quiet_NaN()};  ///< When it began, in ms.
  Saved<double> lastVer{*this, "lastVer"};            ///< The game's version when the promotion last showed.
  Saved<std::uint32_t> fpromo1{*this, "fpromo1", 1};  ///< Frames of the completion panel's banners.
  Saved<std::uint32_t> fpromo2{*this, "fpromo2", 2};
  Saved<int> fpromonews1{*this, "fpromonews1", 1};  ///< Frames of the news panel's bars.
  Saved<int> fpromonews2{*this, "fpromonews2", 1};
  Saved<std::string> ChangeIdNewCheck{*this, "ChangeIdNewCheck"};  ///< Campaign of the package last loaded.
  Saved<std::string> NewgameNameIdChange{*this, "NewgameNameIdChange", "", Restored::kNo};
  Saved<bool> dont_showN{*this, "dont_showN"};             ///< The campaign is not to be shown again.
  Saved<int> SessionCheckFull{*this, "SessionCheckFull"};  ///< The start at which "later" was chosen.
  Saved<bool> remindLater{*this, "remindLater"};
  Saved<int> remind_me{*this, "remind_me"};  ///< How often "later" was chosen.
  Saved<bool> get_now{*this, "get_now"};     ///< Hides the title's new-game badge.

  /// `L1` to `L100`: the version of a level's cached file.
  Saved<int>& levelVersion(int level) { return levelVersions_.at(level - 1); }
  /// `Object1to10` to `Object91to100`: the block that holds a level's save.
  SavedMap& block(int level) { return blocks_.at((level - 1) / kLevelsPerBlock); }
  /// The nested map `data`, which is stored and never read back.
  Map& data();

  bool isCompleted(int level) const { return !completed[slotKey(level)].isNull(); }
  /// How many of the levels `first` to `last` are completed.
  int completedCount(int first = 1, int last = kLevelCount) const;

 protected:
  SavedFields();
  ~SavedFields() = default;

 private:
  static List zeroPerLevel();
  static List noPuzzleVideos();

  std::deque<Saved<int>> levelVersions_;
  std::deque<SavedMap> blocks_;
};

}  // namespace nimbo
