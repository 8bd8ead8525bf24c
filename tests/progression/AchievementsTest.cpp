/*
 * Runs the achievement rules on a headless device with a player's save, and reads the result from
 * the list of unlocked ids and from the pop-up panel. Time passes only when a test waits, so
 * delays can be checked to the millisecond. The rules covered are completed levels, counted
 * actions and the times of the first three levels.
 */
#include "progression/achievements/Achievements.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/ShellParts.h"
#include "support/Player.h"

namespace nimbo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class AchievementRules : public testing::Test {
 protected:
  // The ids stand in the order in which they were unlocked.
  const List& unlocked() const { return shell_.save.Arr_achieveFin(); }
  void wait(Millis time) { device_.scheduler().runUntil(device_.scheduler().now() + time); }
  // A hidden text gives an empty string, whatever it still contains.
  std::string popUp() const {
    const Clip& text = shell_.host.at("rewardpanel.txt");
    return text.shown() ? text.text() : "";
  }

  // The order matters: the shell is built from the player's options and the device, and the
  // achievements from the shell.
  Player player_;
  HeadlessDevice device_{0ms};
  ShellParts shell_{player_.options, device_};
  Achievements achievements_{shell_.host, shell_.save, shell_.sounds};
};

TEST_F(AchievementRules, FifteenLevelsUnlockOneEachAndOnlyOnce) {
  std::vector<std::pair<int, int>> unlocks;
  // Goes through all levels twice, and the second pass must add nothing.
  for (int turn = 0; turn < 2 * kLevelCount; ++turn) {
    const std::size_t before = unlocked().size();
    achievements_.levelCompleted(turn % kLevelCount + 1);
    // Notes the turn, counted from 1, and the id. It sees only the last id of a turn, so a turn
    // that unlocked two would show up in the total compared below.
    if (unlocked().size() > before) unlocks.emplace_back(turn + 1, unlocked().back().toInt());
  }
  const std::vector<std::pair<int, int>> expected = {{2, 1},   {6, 2},   {8, 3},   {10, 4},  {13, 5},
                                                     {18, 6},  {22, 7},  {26, 8},  {32, 9},  {40, 11},
                                                     {44, 12}, {50, 14}, {52, 15}, {60, 16}, {66, 17}};
  EXPECT_EQ(unlocks, expected);
  // Ids that no achievement has are ignored.
  for (const int noSuchId : {-1, 0, 18}) achievements_.AchievementFun(noSuchId);
  EXPECT_EQ(unlocked().size(), expected.size());
}

TEST_F(AchievementRules, ALateOneIsSavedAtOnceAndAnnouncedSixSecondsLater) {
  achievements_.levelCompleted(40);
  EXPECT_THAT(*player_.saved().at("Arr_achieveFin").list(), ElementsAre(11));
  // The waits of 3000, 2999 and 1 ms add up to the six seconds. Level 26 is completed halfway and
  // its text is up before level 40's takes over at exactly 6000 ms.
  wait(3000ms);
  EXPECT_EQ(popUp(), "");
  achievements_.levelCompleted(26);
  wait(2999ms);
  EXPECT_EQ(popUp(), "Complete level 26 or skip 10 puzzles");
  wait(1ms);
  EXPECT_EQ(popUp(), "Complete level 40");
}

TEST_F(AchievementRules, CountsUnlockAtTheirFigureAndNotBefore) {
  shell_.save.completed.put(slotKey(10), true);
  for (int i = 1; i <= 99; ++i) achievements_.countHint();
  for (int i = 1; i <= 9; ++i) achievements_.countPuzzleSkip();
  // Level 9 comes twice: ten replays of nine different levels are not enough.
  for (const int level : {1, 2, 3, 4, 5, 6, 7, 8, 9, 9}) achievements_.countReplay(level);
  shell_.save.ssst.set(26);
  achievements_.playFlourish();
  // One of the unlocks comes with a delay, so an empty list means something only after this wait.
  wait(2000ms);
  EXPECT_THAT(unlocked(), IsEmpty());

  achievements_.countHint();
  achievements_.countPuzzleSkip();
  achievements_.countReplay(10);
  shell_.save.ssst.set(27);
  achievements_.playFlourish();
  EXPECT_THAT(unlocked(), ElementsAre(9, 8, 2));
  wait(2000ms);
  EXPECT_THAT(unlocked(), ElementsAre(9, 8, 2, 4));
}

TEST_F(AchievementRules, TheFirstThreeLevelsMustTakeUnderElevenMinutesAtTheFirstAttempt) {
  using Times = std::vector<std::pair<int, int>>;
  // The limit is 660 seconds: 200 + 250 + 209 = 659 earns it and 660 does not. Level 4 cannot
  // stand in for level 3. A first time of 225 makes 675, and the later 5 does not replace it. But
  // 240 is four whole minutes and counts as no record, so there the 5 is used: 455.
  const std::vector<std::pair<Times, bool>> cases = {
      {{{1, 200}, {2, 250}, {3, 209}}, true},
      {{{1, 200}, {2, 250}, {3, 210}}, false},
      {{{1, 200}, {2, 250}, {4, 5}}, false},
      {{{1, 200}, {2, 250}, {3, 225}, {3, 5}}, false},
      {{{1, 200}, {2, 250}, {3, 240}, {3, 5}}, true}};  // Whole minutes count as no record.
  for (const auto& [times, earned] : cases) {
    shell_.save.Arr_achieveFin.set({});
    // The times are kept in the object, so each case needs a new one, or level 3 of an earlier
    // case would count in the next.
    Achievements newRun(shell_.host, shell_.save, shell_.sounds);
    for (const auto& [level, seconds] : times) newRun.recordTime(level, seconds);
    EXPECT_EQ(shell_.save.Arr_achieveFin.contains(3), earned) << testing::PrintToString(times);
  }
}

}  // namespace
}  // namespace nimbo::test
