#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "level/Move.h"
#include "platform/storage/Value.h"

namespace nimbo {

class Clip;
class CommonCode;

/// Answers a request for paid help: true when it is granted. It may be kept and called later, and does
/// nothing once its level has gone.
using HelpCallback = std::function<void(bool granted)>;

/// The kind of a hint that the host is asked for.
enum class ComeId { Room = 0, Item = 1, OtherRoom = 2, Text = 4, Pointer = 6 };

/// What `Achivement_Calcul` counts: a replay, or the time of a level just completed.
enum AchievementKind { kReplay = 1, kTimeRule = 3 };

/// The host's lists of help that is free when asked for again.
enum class HelpRecord {
  SarrShownHint,    ///< Room hints paid for, and hotspots visited.
  ZSarrShownHint,   ///< Every other kind of hint.
  SSKarrShownHint,  ///< Puzzles skipped.
};

/// The `LevelPuzzleKey` under which help is recorded.
inline std::string levelPuzzleKey(int level, int id) { return std::to_string(level) + std::to_string(id); }

/// Hints, puzzle skips and puzzle videos cost nothing in the first level of a chapter.
constexpr bool isFreeHelpLevel(int level) { return level == 1 || level == 31 || level == 71; }

/// The number of a level within its chapter.
constexpr int numberInChapter(int level) { return level - (level > 70 ? 70 : level > 30 ? 30 : 0); }

/// The scenes that hold a level's puzzles, where a hint costs more.
constexpr bool isPuzzleLabel(std::string_view scene) {
  return scene == "zoom41" || scene == "zoom42" || scene == "zoom43";
}

/// What a level reports when it is completed.
struct LevelResult {
  int starCount = 0;
  int timeValue = 0;  ///< Seconds of play.
  int score = 0;
};

/// All that a level asks of the game around it.
class LevelHost {
 public:
  virtual ~LevelHost() = default;

  /// A new instance of a class of the loaded packages.
  virtual std::shared_ptr<Clip> getClass(std::string_view name) = 0;
  /// The number of the loaded level.
  virtual int walkNO() const = 0;
  /// Makes `save` the loaded level's slot and rewrites its block file.
  virtual void storeData1(MapRef save) = 0;

  // Sound. The level tests the two switches itself.
  virtual void playEffect(std::string_view name, double volume) = 0;
  /// Loops a sound in place of the one that this call started last.
  virtual void playMusic(std::string_view name, double volume) = 0;
  /// Stops every sound.
  virtual void soundOff() = 0;
  virtual bool effctsound() const = 0;  ///< Effects are on.
  virtual bool bgsoundon() const = 0;   ///< Music is on.
  virtual void setEffctsound(bool on) = 0;
  virtual void setBgsoundon(bool on) = 0;

  // The tutorial.
  virtual bool Tutvar() const = 0;  ///< It is done for the whole game.
  virtual void TutCompleted() = 0;

  // Coins and paid help.
  virtual int totalCoins() const = 0;
  virtual int StarBox_Count() const = 0;
  /// Opens the coin shop over the level.
  virtual void earnCoins(int state) = 0;
  virtual bool isRecorded(HelpRecord list, const std::string& key) const = 0;
  /// Appends the key of a visited hotspot to `SarrShownHint`, without writing the file.
  virtual void recordVisit(const std::string& key) = 0;
  /// The player does not want to be asked before a puzzle skip is charged.
  virtual bool dontshow_skipvar() const = 0;
  virtual void deductHintPuzzleCoins(HelpCallback callback, int level, int hintId, ComeId kind) = 0;
  /// Grants a hint without charge.
  virtual void reduceHint(HelpCallback callback, int level, int hintId, ComeId kind) = 0;
  virtual void deductSkipPuzzleCoins(int level, int puzzleId, HelpCallback callback) = 0;
  /// Grants a puzzle skip without charge.
  virtual void reduceSkip(int level, int puzzleId, HelpCallback callback) = 0;
  virtual void skipThisLevel(int level, HelpCallback callback) = 0;
  /// Pays one coin for a solved mini puzzle.
  virtual void minisuccess() = 0;

  // Completion.
  virtual bool lskipvar() const = 0;       ///< A level skip was charged.
  virtual bool levelComplete() const = 0;  ///< The completion under way was bought.
  /// Records the completion and fills the host's part of `mcGameCong`.
  virtual void shared_object(int level, const LevelResult& result) = 0;
  /// The level's own replay: counts it, offers an advert and shows the scene "game".
  virtual void playAgainFun() = 0;

  // Achievements that only a level can reach.
  virtual void AchievementFun(int id) = 0;
  /// Kind 1 counts a replay; kind 3 records the time of levels 1 to 3.
  virtual void Achivement_Calcul(int kind) = 0;
  /// Plays the host's 34-frame flourish, whose end unlocks an achievement in level 27.
  virtual void playLevel27Animation() = 0;

  // What the buttons of the common panels lead to.
  virtual void GotoTitle() = 0;     ///< Leaves the level for the level map.
  virtual void GotoLevels() = 0;    ///< Leaves the level for the title screen.
  virtual void exitFun() = 0;       ///< Shows the exit panel.
  virtual void store_reset() = 0;   ///< Opens the coin shop on its coins page.
  virtual void Contact() = 0;       ///< Opens the mail pop-up and clicks.
  virtual void rateusFun() = 0;     ///< Opens the game's store page.
  virtual void EmailWex1c() = 0;    ///< Opens the support mail.
  virtual void FbWex1c() = 0;       ///< Opens the maker's community page.
  virtual void InstaWex1c() = 0;    ///< Opens the maker's picture page.
  virtual void TweetWex1c() = 0;    ///< Opens the maker's news page.
  virtual void WatsappWex1c() = 0;  ///< Opens the maker's chat page.
  virtual void share_btnFun() = 0;  ///< Opens the share sheet.
  virtual void reset_btnFun() = 0;  ///< Restarts the level.
  /// Asks for the level's walkthrough.
  virtual void deductWalkthroughCoinsEvent() = 0;
  /// Asks for the video of the puzzle `Level::videoID1`.
  virtual void deductpuzzleskipEvent() = 0;
};

/// A loaded level, as the host drives it. The host is often called from inside a level's own handler:
/// to drop a level, `unload` it at once and destroy it only after the current event.
class Level {
 public:
  virtual ~Level() = default;

  /// The clip to put into the level holder.
  virtual std::shared_ptr<Clip> root() const = 0;
  /// The label of the scene on show.
  virtual std::string scene() const = 0;
  /// Shows a scene and runs its entry; the scene already on show is left alone.
  virtual void showScene(std::string_view label) = 0;

  /// Links the level to its slot, which may be empty: restores it when it is marked `saved`, else resets.
  virtual void getAccess(MapRef slot) = 0;
  /// The `LevelSave` that the level writes into.
  virtual MapRef data() const = 0;
  /// Gives every progress field its start value; stores nothing.
  virtual void resets() = 0;
  /// Replaces the `LevelSave` by an empty one and stores that.
  virtual void clear() = 0;

  /// Stops play: all sounds, the play timer and the scene's touch handlers.
  virtual void removel() = 0;
  /// Undoes `removel` and clears the pause flag. There is never more than one play timer.
  virtual void resume() = 0;
  /// Ends every timer, tween and listener of the level; it stores nothing afterwards.
  virtual void unload() = 0;

  /// Writes the balance into whichever coin texts the level shows, in any scene.
  virtual void updateCoins() = 0;
  /// The inventory's bookkeeping, after a paid hint or a level skip that was called off.
  virtual void SupFun() = 0;

  /// The completion panel while the scene is "cong", else null. It wires `Homebtn`, `contactbtn`,
  /// `sharebtn` and `playagnbtn1` and writes its own texts; the host wires the other buttons.
  virtual Clip* mcGameCong() const = 0;
  /// The id, 1 to 3, of the puzzle whose scene was entered last.
  virtual int videoID1() const = 0;
  /// Seconds of play.
  virtual int timeCount() const = 0;

  /// What a player who knows the level would do now to get nearer to its end.
  virtual Move nextMove() = 0;
};

}  // namespace nimbo
