/*
 * Loads level 1 from made-up saves, presses the hint button once and compares what comes of it
 * with the hint expected for that scene and progress. The answer is turned into a short text: the
 * host's call if there was one, otherwise the pointer or the arrow back that is shown.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/Folders.h"
#include "support/LevelBench.h"

namespace nimbo::test {
namespace {

/// Level 1, continued in a scene with some items taken and some things opened.
class FirstLevelHints : public testing::Test, public LevelBench {
 protected:
  FirstLevelHints() {
    host.level = 1;
    host.tutorialDone = true;
  }

  /// What one press of the hint button gives: the host's paid-help call, or the free overlay shown.
  std::string hintIn(const std::string& scene, std::initializer_list<int> taken, Map keys = {}) {
    static const Package kFile = Package::fromFile(buildFolder() / "share/nimbovale/Nimbo_1.zip");
    // insert leaves keys that are already there, so a value given by the caller wins over these.
    keys.insert({{"saved", "saved"},
                 {"labelname", scene},
                 {"puzzlesolved1", true},
                 {"puzzle45", 1},
                 {"ipuzzle11", 1}});
    for (const int item : taken) keys.insert({"objtaken_" + std::to_string(item), true});
    load(kFile, makeMap(std::move(keys)));
    // Drops what loading may have called, so the first call found below comes from the hint
    // button.
    host.calls.clear();
    tap("mcGamePlayUI.Bg_hint");
    wait(200ms);
    if (!host.calls.empty()) return host.calls.front();
    if (shown("FreeZoomHintpath_mc")) return "pointer " + std::to_string(clip("FreeZoomHintpath_mc").frame());
    return shown("DownHintpath_mc") ? "back" : "nothing";
  }
};

TEST_F(FirstLevelHints, FollowTheRulesOfEachScene) {
  const std::initializer_list<int> frontRoom{1, 2, 3, 4, 5, 6};
  // The first number is the hint's id and the second goes with its kind; RuntimeTest gets 0 from
  // Hint::room, 1 from Hint::useItem and 2 from Hint::otherRoom.
  EXPECT_EQ(hintIn("main1", {}), "deductHintPuzzleCoins 1 0") << "the spray first";
  EXPECT_EQ(hintIn("main1", {6}), "deductHintPuzzleCoins 2 0");
  EXPECT_EQ(hintIn("main1", frontRoom), "deductHintPuzzleCoins 7 2") << "the door, shown from its room";
  EXPECT_EQ(hintIn("main1", frontRoom, {{"puzzle7", 1}}), "back") << "every hotspot of the room is hidden";
  EXPECT_EQ(hintIn("main2", {1, 2, 3, 4, 5, 6, 8}, {{"puzzle7", 1}}), "deductHintPuzzleCoins 108 1");
  EXPECT_EQ(hintIn("main3", {1, 2, 3, 4, 5, 7, 8, 9, 10, 11}), "deductHintPuzzleCoins 102 1");
  EXPECT_EQ(hintIn("main2", {}), "deductHintPuzzleCoins 3 0");
  EXPECT_EQ(hintIn("main2", {8, 11}), "pointer 17") << "back to the first room, which has items left";
  // In main3 the hint moves on with the items taken: none gives 4, item 9 gives 5, items 9 and 10
  // give 6, and with item 7 as well the way leads back.
  EXPECT_EQ(hintIn("main3", {}), "deductHintPuzzleCoins 4 0");
  EXPECT_EQ(hintIn("main3", {9}), "deductHintPuzzleCoins 5 0");
  EXPECT_EQ(hintIn("main3", {9, 10}), "deductHintPuzzleCoins 6 0");
  EXPECT_EQ(hintIn("main3", {7, 9, 10}), "back");
  EXPECT_EQ(hintIn("zoom1", {1, 2}), "pointer 3");
  EXPECT_EQ(hintIn("zoom3", {}), "pointer 7");
  EXPECT_EQ(hintIn("zoom3", {}, {{"puzzle3", 1}}), "pointer 8");
  EXPECT_EQ(hintIn("zoom6", {}), "pointer 11");
  EXPECT_EQ(hintIn("zoom7", frontRoom), "pointer 18");

  // The record joins level and hotspot: level 1 and hotspot 1 make 11.
  host.records[HelpRecord::SarrShownHint] = {"11"};
  EXPECT_EQ(hintIn("main1", {}), "reduceHint 1 0") << "a hotspot already opened is hinted free";
}

}  // namespace
}  // namespace nimbo::test
