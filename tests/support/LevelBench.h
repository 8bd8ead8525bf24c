#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "drive/LevelPlayer.h"
#include "level/common/CommonCode.h"
#include "platform/packages/ClassSpace.h"

namespace nimbo::test {

/// A host that keeps what a level tells it. It grants paid help for one coin while it has any.
class FakeLevelHost : public LevelHost {
 public:
  FakeLevelHost();

  int level = 2;
  int coins = 10;
  bool effects = true;
  bool music = true;
  bool tutorialDone = false;
  bool levelSkipped = false;
  std::map<HelpRecord, std::set<std::string>> records;

  MapRef stored;  ///< A copy of the save as it was last stored.
  std::optional<LevelResult> result;
  std::vector<std::string> sounds;
  std::vector<std::string> calls;  ///< Every other call, with its arguments after blanks.
  HelpCallback waiting;            ///< Of the last request that was not answered at once.

  std::shared_ptr<Clip> getClass(std::string_view name) override { return classes_.getClass(name); }
  int walkNO() const override { return level; }
  void storeData1(MapRef save) override { stored = makeMap(*save); }

  void playEffect(std::string_view name, double) override { sounds.emplace_back(name); }
  void playMusic(std::string_view name, double) override { sounds.emplace_back(name); }
  void soundOff() override {}
  bool effctsound() const override { return effects; }
  bool bgsoundon() const override { return music; }
  void setEffctsound(bool on) override { effects = on; }
  void setBgsoundon(bool on) override { music = on; }
  bool Tutvar() const override { return tutorialDone; }
  void TutCompleted() override { tutorialDone = true; }

  int totalCoins() const override { return coins; }
  int StarBox_Count() const override { return 0; }
  void earnCoins(int state) override { note("earnCoins", {state}); }
  bool isRecorded(HelpRecord list, const std::string& key) const override;
  void recordVisit(const std::string& key) override { records[HelpRecord::SarrShownHint].insert(key); }
  bool dontshow_skipvar() const override { return false; }
  void deductHintPuzzleCoins(HelpCallback callback, int, int hintId, ComeId kind) override;
  void reduceHint(HelpCallback callback, int, int hintId, ComeId kind) override;
  void deductSkipPuzzleCoins(int, int puzzleId, HelpCallback callback) override;
  void reduceSkip(int, int puzzleId, HelpCallback callback) override;
  void skipThisLevel(int, HelpCallback callback) override { waiting = std::move(callback); }
  void minisuccess() override { note("minisuccess"); }

  bool lskipvar() const override { return levelSkipped; }
  bool levelComplete() const override { return levelSkipped; }
  void shared_object(int, const LevelResult& given) override { result = given; }
  void playAgainFun() override { note("playAgainFun"); }
  void AchievementFun(int id) override { note("AchievementFun", {id}); }
  void Achivement_Calcul(int kind) override { note("Achivement_Calcul", {kind}); }
  void playLevel27Animation() override { note("playLevel27Animation"); }

  void GotoTitle() override { note("GotoTitle"); }
  void GotoLevels() override { note("GotoLevels"); }
  void exitFun() override { note("exitFun"); }
  void store_reset() override { note("store_reset"); }
  void Contact() override { note("Contact"); }
  void rateusFun() override { note("rateusFun"); }
  void EmailWex1c() override { note("EmailWex1c"); }
  void FbWex1c() override { note("FbWex1c"); }
  void InstaWex1c() override { note("InstaWex1c"); }
  void TweetWex1c() override { note("TweetWex1c"); }
  void WatsappWex1c() override { note("WatsappWex1c"); }
  void share_btnFun() override { note("share_btnFun"); }
  void reset_btnFun() override { note("reset_btnFun"); }
  void deductWalkthroughCoinsEvent() override { note("deductWalkthroughCoinsEvent"); }
  void deductpuzzleskipEvent() override { note("deductpuzzleskipEvent"); }

 private:
  void note(std::string call, std::initializer_list<int> arguments = {});
  void charge(HelpRecord list, int id, HelpCallback callback);

  ClassSpace classes_;
};

/// A level on a stage of its own, with the built common interface and a fake host.
class LevelBench {
 public:
  /// Hands a level over as the game does, with `slot` as its save, in place of any level before it.
  void handOver(std::unique_ptr<Level> next, MapRef slot = nullptr);
  /// The same for a level file, as level `host.level`.
  void load(const Package& file, MapRef slot = nullptr);

  void wait(Millis time) { scheduler.runUntil(scheduler.now() + time); }
  /// Taps and runs what that made due at once.
  void tap(std::string_view path);
  void drag(std::string_view from, std::string_view to);
  LevelPlayer player();

  /// Throws when there is none.
  Clip& clip(std::string_view path) const;
  bool shown(std::string_view path) const;
  /// A key of the level's live save.
  Value saved(std::string_view key) const { return lookup(*level->data(), key); }

  Scheduler scheduler;
  Stage stage{scheduler};
  Finger finger{stage};
  FakeLevelHost host;
  CommonCode common;
  std::unique_ptr<Level> level;
};

}  // namespace nimbo::test
