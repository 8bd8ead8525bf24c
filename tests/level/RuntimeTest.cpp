/*
 * Tests the level runtime with a small made-up level whose rules are written out here: the key is
 * taken, dragged to the door, and the goal is reached. The runtime calls SampleRules for scenes,
 * item uses, hints and the next move, and the rules act back on it through LevelParts. The tests
 * work the controls on the bench and then look at the clips, the saved keys and the calls recorded
 * by the host. Starting again from host.stored stands for a power cut, so many tests check the
 * save as well as the screen.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>

#include "level/LevelParts.h"
#include "level/common/CompletionPanel.h"
#include "pack/Files.h"
#include "support/Folders.h"
#include "support/LevelBench.h"
#include "support/ProjectContent.h"

namespace nimbo::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kKey = 1;
constexpr int kShears = 2;
constexpr int kFish = 3;  ///< Has a close-up.
// One more than the strip can hold, so that a test can fill it and still have an item left in the
// scene.
constexpr int kItems = 15;

/// The rules of sample-level.xml: the key opens the door, which is the goal.
class SampleRules : public LevelRules {
 public:
  explicit SampleRules(const LevelParts& parts) : parts_(parts) {}

  SceneInfo describe(std::string_view label) const override {
    // The second value names the scene that follows on leaving or at the end: downbtn leads from
    // zoom1 to main1, and zoom51 runs on into zoom50. A label that is not listed makes at() throw.
    static const std::map<std::string_view, SceneInfo> kScenes{{"main1", {SceneKind::Room}},
                                                               {"main2", {SceneKind::Room}},
                                                               {"zoom1", {SceneKind::CloseUp, "main1"}},
                                                               {"zoom2", {SceneKind::CloseUp, "main1"}},
                                                               {"zoom42", {SceneKind::Puzzle, "main1"}},
                                                               {"iner1", {SceneKind::ItemCloseUp}},
                                                               {"zoom55", {SceneKind::OpeningStory}},
                                                               {"zoom45", {SceneKind::Objective}},
                                                               {"zoom54", {SceneKind::ClosingStory}},
                                                               {"zoom12", {SceneKind::FinalAnimation}},
                                                               {"zoom51", {SceneKind::Cutscene, "zoom50"}},
                                                               {"zoom50", {SceneKind::EndText}},
                                                               {"zoom13", {SceneKind::StarCount, "zoom2"}}};
    return kScenes.at(label);
  }

  // Wires up the controls of the scene just entered; scenes not named here need nothing of their
  // own.
  void enter(std::string_view label) override {
    Scenes& scenes = parts_.scenes;
    if (label == "main1") {
      for (int item = 1; item <= kItems; ++item) {
        parts_.primitives.object_takenfun(scenes.at("obj" + std::to_string(item)), item);
      }
    } else if (label == "main2") {
      scenes.stopAt(scenes.at("lid"), "a2");
      parts_.primitives.Click_Movefun(scenes.at("lid"), "clue1", "a1", "pot");
    } else if (label == "zoom1" || label == "zoom2") {
      // Both close-ups use the same lock clip. In zoom1 it opens on 3-2 when check is tapped; in
      // zoom2 it opens by itself on 1-2, provided clue1 is held.
      scenes.stopAt(scenes.at("lock"), "a2");
      parts_.primitives.openLock(
          label == "zoom1"
              ? Lock{.path = "lock", .answer = {3, 2}, .key = "puzzle1", .checkButton = "check"}
              : Lock{.path = "lock", .answer = {1, 2}, .key = "puzzle2", .prerequisite = "clue1"});
    }
  }

  // Entering zoom1 counts as having visited hotspot 7, which makes a later hint for 7 free.
  std::optional<int> hotspotId(std::string_view label) const override {
    return label == "zoom1" ? std::optional(7) : std::nullopt;
  }
  std::string itemName(int item) const override { return "Item " + std::to_string(item); }
  std::optional<std::string> closeUpOf(int item) const override {
    return item == kFish ? std::optional<std::string>("iner1") : std::nullopt;
  }
  std::vector<ItemUse> uses(int item) override {
    // An empty list means that the item fits nowhere, so the shears are refused at each target.
    if (item != kKey) return {};
    // byTap lets the key work by tapping it and then the door, as well as by dragging. The record
    // made in apply is what goalReached reads.
    return {{.target = "door", .sound = "unlock", .byTap = true, .apply = [this] {
               parts_.save.record("i_hit1", true);
             }}};
  }
  Hint hint() override { return nextHint; }
  std::string puzzleHint(int puzzle) const override { return "Puzzle " + std::to_string(puzzle); }
  Milestones milestones() const override { return {parts_.save.taken(kKey), 8}; }
  bool goalReached() const override { return parts_.save.flag("i_hit1"); }

  // Gives one step towards the goal from wherever play stands. From main2 that is main1 first,
  // then obj1, then the drag to the door; an item close-up has to be closed by its own button.
  Move nextMove() override {
    const std::string scene = parts_.scenes.label();
    if (scene == "iner1") return Move::tap("closeBtn");
    if (scene != "main1") return Move::tap(scene == "main2" ? "main1" : "downbtn");
    return parts_.save.taken(kKey) ? Move::drag(parts_.inventory.pathOf(kKey), "door") : Move::tap("obj1");
  }

  // Set by askFor just before it presses the hint button.
  Hint nextHint;

 private:
  LevelParts parts_;
};

Value list(List entries) { return makeList(std::move(entries)); }

class Runtime : public testing::Test, public LevelBench {
 protected:
  Runtime() { host.tutorialDone = true; }

  void start(MapRef slot) {
    static const Package kFile =
        compileWithProjectContent(pack::readFile(sourceFolder() / "tests/level/sample-level.xml"));
    const auto makeRules = [this](const LevelParts& parts) {
      auto made = std::make_unique<SampleRules>(parts);
      // The level owns the rules, and this pointer only watches them. Each start sets it anew,
      // because the rules of the level before may be gone by then.
      rules = made.get();
      return made;
    };
    handOver(makeLevel(Clip::create(kFile.classes.at("LevelRoot")), makeRules, stage, host, common),
             std::move(slot));
  }

  /// Continues a game in the first room, with these keys on top.
  void startInRoom(Map keys = {}) {
    // Keys given by the caller stay as they are, so a labelname among them starts the game in that
    // scene and not in main1.
    keys.insert({{"saved", "saved"}, {"labelname", "main1"}, {"puzzlesolved1", true}, {"puzzle45", 1}});
    start(makeMap(std::move(keys)));
  }

  void take(int item) {
    tap("obj" + std::to_string(item));
    // Long enough for the item's flight to end; after 500 ms it is not yet in the strip, and
    // nothing else can be picked up meanwhile.
    wait(1400ms);
  }
  void takeUpTo(int last) {
    for (int item = 1; item <= last; ++item) take(item);
  }
  void turn(const std::string& wheel) {
    tap(wheel);
    // Waits out the short lock that a turning wheel puts on the controls.
    wait(100ms);
  }
  void askFor(const Hint& hint) {
    rules->nextHint = hint;
    tap("mcGamePlayUI.Bg_hint");
  }

  // Reads the strip slot by slot. The frame of a slot's clip is the number of its item, and hidden
  // slots are left out, so the newest item comes first.
  std::vector<int> strip() const {
    std::vector<int> items;
    for (int slot = 1; slot <= Inventory::kSlots; ++slot) {
      const Clip& shownItem = clip("i" + std::to_string(slot));
      if (shownItem.shown()) items.push_back(shownItem.frame());
    }
    return items;
  }
  bool glowsOn(std::string_view path) const {
    // The glow's own origin, mapped to the stage, has to fall within the bounds of the target.
    return shown("hintGlow") && clip(path).bounds().contains(clip("hintGlow").toStage().map(Point{}));
  }

  SampleRules* rules = nullptr;
};

TEST_F(Runtime, KeepsTheNewestItemFirstAndSavesTheLayout) {
  startInRoom();
  tap("obj1");
  wait(500ms);
  EXPECT_EQ(clip("Object_Mc.Txt").text(), "Item 1");
  EXPECT_THAT(strip(), IsEmpty());
  // Nothing else can be taken while an item is in flight.
  EXPECT_FALSE(finger.canTouch("obj2"));
  EXPECT_TRUE(lookup(*host.stored, "objtaken_1").toBool()) << "a power cut in mid-flight must not lose it";
  wait(900ms);
  take(2);
  take(4);
  EXPECT_THAT(strip(), ElementsAre(4, 2, 1));
  // The two lists belong together by position: item 1 sits in slot 3, item 2 in slot 2 and item 4
  // in slot 1.
  EXPECT_EQ(saved("invShownHint"), list({3, 2, 1}));
  EXPECT_EQ(saved("invFrameHint"), list({1, 2, 4}));
  EXPECT_EQ(saved("inven1"), list({true, true, 4, "i4"}));

  start(host.stored);
  EXPECT_THAT(strip(), ElementsAre(4, 2, 1));
  EXPECT_FALSE(shown("obj2"));
  EXPECT_EQ(clip("ProgressMc.Txt").text(), "12");

  drag("i3", "door");
  // Item 1 has left slot 3, so item 4 in slot 1 and item 2 in slot 2 remain, and the entry of slot
  // 3 is emptied.
  EXPECT_EQ(saved("invShownHint"), list({1, 2}));
  EXPECT_EQ(saved("invFrameHint"), list({4, 2}));
  EXPECT_EQ(saved("inven3"), list({}));
}

TEST_F(Runtime, AFullStripLeavesTheItemInTheSceneAndScrollsToItsEnds) {
  startInRoom();
  takeUpTo(kItems);
  EXPECT_EQ(strip().size(), 14u);
  EXPECT_TRUE(finger.canTouch("obj15"));
  // The item refused by the full strip must not be saved as taken, or it would be lost after a
  // restart.
  EXPECT_FALSE(saved("objtaken_15").toBool());

  EXPECT_FALSE(finger.canTouch("i14"));
  // Holding the arrow goes on scrolling until the strip's end; a single tap, as below, moves it by
  // 20.
  finger.press("mcDownRight");
  wait(100ms);
  EXPECT_EQ(clip("mcContainer").y(), -60);
  wait(3s);
  finger.release();
  EXPECT_TRUE(finger.canTouch("i11") && finger.canTouch("i14"));
  const double end = clip("mcContainer").y();
  tap("mcUpLeft");
  wait(1s);
  EXPECT_EQ(clip("mcContainer").y(), end + 20);
}

TEST_F(Runtime, OnlyTheRightItemOnTheRightTargetIsUsed) {
  startInRoom();
  takeUpTo(2);
  // The strip now reads shears, key. So the shears go to the door and the key to the wrong target,
  // and neither may be used up.
  drag("i1", "door");
  drag("i2", "zoom1");
  finger.press("i2");
  EXPECT_EQ(clip("cell2").text(), "Item 1");
  stage.move({600, 5});
  wait(100ms);
  EXPECT_FALSE(shown("movieMc1")) << "the drag has left its zone";
  // Letting go over the right target counts for nothing once the drag has ended; the key goes back
  // to its slot.
  stage.release(clip("door").bounds().centre());
  EXPECT_THAT(strip(), ElementsAre(kShears, kKey));
  EXPECT_TRUE(shown("i2.picture"));
  EXPECT_EQ(level->scene(), "main1");

  tap("i1");
  tap("door");
  EXPECT_FALSE(saved("i_hit1").toBool());
  tap("i2");
  tap("door");
  EXPECT_TRUE(saved("i_hit1").toBool());
  EXPECT_THAT(strip(), ElementsAre(kShears));
  EXPECT_FALSE(shown("playArea.Invbox"));
  EXPECT_THAT(host.sounds, Contains("unlock"));
}

TEST_F(Runtime, AnItemCloseUpReturnsToWhereItWasOpenedAndIsNoResumeScene) {
  startInRoom();
  take(kFish);
  tap("zoom1");
  // The first tap selects the item and the second opens its close-up.
  tap("i1");
  tap("i1");
  EXPECT_EQ(level->scene(), "iner1");
  // The save keeps the scene beneath the close-up, so a resumed game starts in zoom1.
  EXPECT_EQ(saved("labelname"), "zoom1");
  tap("closeBtn");
  EXPECT_EQ(level->scene(), "zoom1");
  tap("downbtn");
  EXPECT_EQ(level->scene(), "main1");
}

TEST_F(Runtime, TimeNeverRunsDoubleAndStandsDuringPauses) {
  startInRoom({{"timeCount", 58}});
  EXPECT_EQ(clip("timeText").text(), "00:58");
  // The clock is already running here. If each call started another timer, 58 plus two seconds of
  // three timers would read 01:04.
  level->resume();
  level->resume();
  wait(2s);
  EXPECT_EQ(clip("timeText").text(), "01:00");

  level->removel();
  wait(5s);
  // A paused level takes no taps either, so the scene stays as it is.
  tap("zoom1");
  EXPECT_EQ(level->scene(), "main1");
  level->resume();
  // Two pauses overlap here: resuming from the outer one must leave the clock standing while the
  // settings are open.
  tap("settings_btn");
  level->removel();
  level->resume();
  wait(5s);
  EXPECT_EQ(saved("timeCount"), 60);
  tap("close_sound");
  wait(1s);
  EXPECT_EQ(saved("timeCount"), 61);
  tap("coinT");
  wait(2s);
  EXPECT_THAT(host.calls, ElementsAre("earnCoins 0"));
  EXPECT_EQ(saved("timeCount"), 63) << "the coin shop does not pause play";
  // Minutes run on past 59 and do not turn into hours.
  EXPECT_EQ(clockText(6000), "100:00");
}

TEST(LevelResult, FollowsThePlayTime) {
  // Each limit is tried at its last second and the one after: 600 s still give three stars, 601 s
  // give two.
  const int cases[][3] = {{0, 3, 10000},  {600, 3, 10000}, {601, 2, 5000}, {900, 2, 5000},
                          {901, 1, 2500}, {1200, 1, 2500}, {1201, 0, 1000}};
  for (const auto& [seconds, stars, score] : cases) {
    EXPECT_EQ(resultOf(seconds, false).starCount, stars) << seconds;
    EXPECT_EQ(resultOf(seconds, false).score, score) << seconds;
    // A skipped level earns neither stars nor score, however short the play was.
    EXPECT_EQ(resultOf(seconds, true).starCount + resultOf(seconds, true).score, 0) << seconds;
  }
}

TEST_F(Runtime, CompletionShowsTheRealTimeEmptiesTheSaveAndReplaysFromTheTitle) {
  host.level = 45;
  // 754 s are 12 minutes and 34 seconds, which lies between 601 and 900 and so gives two stars.
  startInRoom({{"timeCount", 754}});
  level->showScene("cong");
  EXPECT_EQ(clip("mcGameCong.timeText").text(), "12:34");
  // The panel does not show host.level as it is: level 45 reads 15 here.
  EXPECT_EQ(clip("levelno1").text(), "15");
  EXPECT_TRUE(shown("st2"));
  EXPECT_FALSE(shown("st3") || shown("mcGamePlayUI"));
  tap("sharebtn");
  tap("contactbtn");
  EXPECT_THAT(host.calls, ElementsAre("share_btnFun", "Contact"));
  level->SupFun();
  // Time that ran on after the end would write itself back into the emptied save within these
  // seconds.
  wait(5s);
  EXPECT_THAT(*level->data(), IsEmpty());
  EXPECT_THAT(*host.stored, IsEmpty());

  tap("playagnbtn1");
  EXPECT_THAT(host.calls, Contains("playAgainFun"));
  // With the save empty there is nothing to continue, so the title offers a new game alone.
  EXPECT_FALSE(shown("btnContinue"));
  tap("btnPlay");
  EXPECT_EQ(level->scene(), "zoom55");
  EXPECT_EQ(clip("timeText").text(), "0:0");
  player().solve();
  EXPECT_EQ(host.result->starCount, 3);
}

TEST_F(Runtime, ALockWithACheckButtonSaysWhenItIsWrong) {
  startInRoom();
  tap("zoom1");
  // The wheel has three positions and goes round: five turns from 1 end on 3, the first part of
  // the answer.
  for (const int frame : {2, 3, 1, 2, 3}) {
    turn("b1");
    EXPECT_EQ(clip("d1").frame(), frame);
  }
  tap("check");
  EXPECT_TRUE(shown("Mtxt"));
  EXPECT_EQ(clip("Mtxt").frame(), 4);
  turn("b2");
  // The wheels now stand at 3-2, but the right answer alone saves nothing until check is tapped.
  EXPECT_TRUE(saved("puzzle1").isNull());
  tap("check");
  // The way out is closed while the lock opens, so the player cannot leave in the middle of it.
  EXPECT_FALSE(finger.canTouch("downbtn"));
  wait(2s);
  EXPECT_EQ(clip("lock").label(), "a2");
  EXPECT_FALSE(shown("Mtxt"));
  tap("check");
  EXPECT_EQ(saved("puzzle1"), 1);
}

TEST_F(Runtime, ALockWithoutOneOpensByItselfOnceItsPrerequisiteHolds) {
  startInRoom();
  tap("zoom2");
  turn("b2");
  // The single turn already makes 1-2, but clue1 is not held yet, so nothing opens and no message
  // comes.
  EXPECT_TRUE(saved("puzzle2").isNull());
  EXPECT_FALSE(shown("Mtxt"));
  tap("downbtn");
  tap("main2");
  // The lid needs two taps, with time for its movement in between, before clue1 is recorded.
  tap("lid");
  wait(1s);
  tap("lid");
  EXPECT_EQ(saved("clue1"), 1);
  tap("main1");
  tap("zoom2");
  // The wheels start from 1 again at each visit, so one turn makes 1-2 a second time.
  turn("b2");
  EXPECT_EQ(saved("puzzle2"), 1);
  EXPECT_FALSE(finger.canTouch("downbtn")) << "the wheel's own short lock must not end the long one";
  wait(1s);
  EXPECT_TRUE(finger.canTouch("downbtn"));
}

TEST_F(Runtime, APuzzleSkipAsksOnceAndIsFreeAfterwards) {
  startInRoom();
  tap("zoom42");
  EXPECT_EQ(level->videoID1(), 2);
  EXPECT_EQ(clip("skipbtn.txt1").text(), "-5");
  tap("hintbtn");
  EXPECT_EQ(clip("mcHintContainer.txt").text(), "Puzzle 2");
  tap("but");
  tap("skipbtn");
  // Declining must not reach the host at all.
  tap("btn2");
  EXPECT_THAT(host.calls, IsEmpty());

  host.coins = 0;
  tap("skipbtn");
  tap("btn1");
  // The host has not answered yet, so the puzzle stays unsolved until waiting(true) delivers the
  // answer.
  EXPECT_TRUE(saved("puzzle8").isNull());
  host.waiting(true);
  EXPECT_EQ(saved("puzzle8"), 1);
  EXPECT_FALSE(shown("sicon"));

  host.level = 31;
  // The record joins level and puzzle, 31 and 2, and marks this skip as already paid for; hence
  // the price of 0 and the call to reduceSkip.
  host.records[HelpRecord::SSKarrShownHint] = {"312"};
  startInRoom({{"labelname", "zoom42"}});
  host.waiting(true);
  EXPECT_TRUE(saved("puzzle8").isNull()) << "that answer was for a level that has gone";
  EXPECT_EQ(clip("skipbtn.txt1").text(), "-0");
  tap("skipbtn");
  EXPECT_EQ(saved("puzzle8"), 1);
  EXPECT_THAT(host.calls, ElementsAre("deductSkipPuzzleCoins 2", "reduceSkip 2"));
}

TEST_F(Runtime, ALevelSkipEndsTheLevelWithoutStars) {
  startInRoom();
  tap("settings_btn");
  tap("Levelskip");
  // A refused skip leaves the level where it was.
  host.waiting(false);
  EXPECT_EQ(level->scene(), "main1");
  host.levelSkipped = true;
  host.waiting(true);
  EXPECT_EQ(host.result->score, 0);
  EXPECT_FALSE(shown("congMc.star"));
  EXPECT_TRUE(finger.canTouch("next_btn"));
}

TEST_F(Runtime, EachSettingsButtonActsOnce) {
  startInRoom();
  tap("settings_btn");
  for (const char* button : {"storebtn", "home_btn", "level_btn", "exit_btn1", "sharebtn", "reset_btn",
                             "mailwex", "fbwex", "instawex", "tweetwex", "watsappwex"}) {
    tap(button);
  }
  host.sounds.clear();
  tap("btnMute");
  EXPECT_EQ(clip("btnMute").frame(), 2);
  tap("btnMute1");
  tap("btnMute1");
  tap("btnMute");
  EXPECT_THAT(host.sounds, ElementsAre("clicknew", "soundBg", "clicknew"));
  tap("rate_btn");
  EXPECT_FALSE(common.pausevar);
  // Twelve entries for the eleven buttons of the loop and rate_btn; a button that acted twice
  // would add one more.
  EXPECT_THAT(host.calls,
              ElementsAre("store_reset", "GotoTitle", "GotoLevels", "exitFun", "share_btnFun", "reset_btnFun",
                          "EmailWex1c", "FbWex1c", "InstaWex1c", "TweetWex1c", "WatsappWex1c", "rateusFun"));
}

TEST_F(Runtime, AHintIsPaidForOnceAndNotAtAllAfterAVisit) {
  startInRoom();
  askFor(Hint::room(3, "zoom2"));
  EXPECT_TRUE(glowsOn("zoom2"));
  EXPECT_EQ(clip("coinT.txtCoins").text(), "9");
  // The same hint again goes through reduceHint, so it costs nothing.
  askFor(Hint::room(3, "zoom2"));
  tap("zoom1");
  EXPECT_FALSE(shown("hintGlow"));
  askFor(Hint::back());
  EXPECT_TRUE(glowsOn("downbtn"));
  askFor(Hint::otherRoom(5, "main2", "lid"));
  wait(100ms);
  EXPECT_TRUE(glowsOn("lid"));
  tap("main1");
  // Hotspot 7 was never paid for, but the tap on zoom1 above visited it, so its hint is free.
  askFor(Hint::room(7, "zoom1"));

  host.coins = 0;
  // The host is asked, but without coins no glow appears and 9 is not added to arrShownHint.
  askFor(Hint::paidPointer(9, "door"));
  EXPECT_FALSE(shown("hintGlow"));
  EXPECT_THAT(host.calls,
              ElementsAre("deductHintPuzzleCoins 3 0", "reduceHint 3 0", "deductHintPuzzleCoins 5 2",
                          "reduceHint 7 0", "deductHintPuzzleCoins 9 6"));
  // The free repeat is recorded as well, so 3 stands in the list twice.
  EXPECT_EQ(saved("arrShownHint"), list({3, 3, 5, 7}));
}

TEST_F(Runtime, AnItemHintLeadsFromTheArrowToTheHandAndTheButtonAlwaysComesBack) {
  startInRoom();
  takeUpTo(6);
  // After six items the key, taken first, lies in slot 6, outside the visible part of the strip.
  // The hint therefore points to the arrow until the strip has been scrolled.
  askFor(Hint::useItem(101, kKey, "door"));
  EXPECT_TRUE(glowsOn("mcDownRight"));
  finger.press("mcDownRight");
  wait(300ms);
  finger.release();

  for (const char* interruption : {"i6", "mcDownRight", "coinT", "levelobj"}) {
    wait(1300ms);
    ASSERT_TRUE(shown("Hand_mc1")) << interruption;
    host.calls.clear();
    tap("Bg_hint");
    // While the hand is showing, another press of the hint button does nothing.
    EXPECT_THAT(host.calls, IsEmpty());
    tap(interruption);
    EXPECT_FALSE(shown("Hand_mc1")) << interruption;
    // The tap on levelobj leaves the room for the objective, so the way back is taken before the
    // hint is asked for again.
    if (level->scene() == "zoom45") tap("downbtn1");
    tap("Bg_hint");
    EXPECT_THAT(host.calls, Contains("reduceHint 101 1")) << interruption;
  }
}

TEST_F(Runtime, AGlowComesToRest) {
  startInRoom();
  askFor(Hint::pointer("door"));
  level->removel();
  wait(10s);
  EXPECT_TRUE(glowsOn("door"));
  // With play paused, nothing may be left due in the scheduler, so the glow has to stop its own
  // timer and still be visible.
  EXPECT_FALSE(scheduler.nextDue());
}

TEST_F(Runtime, TheStoryLeadsToTheObjectiveAndTheTutorialRunsOnce) {
  start(nullptr);
  EXPECT_FALSE(shown("mcGamePlayUI"));
  EXPECT_FALSE(shown("prevbtn")) << "the first page has nothing before it";
  tap("nxtbtn");
  tap("prevbtn");
  EXPECT_EQ(clip("starttext").frame(), 1);
  EXPECT_FALSE(shown("prevbtn"));
  tap("nxtbtn");
  EXPECT_EQ(clip("starttext").frame(), 2);
  tap("nxtbtn");
  // The objective reads play_text after the story and continue_text when it is opened during play.
  EXPECT_TRUE(shown("play_text"));
  tap("downbtn1");
  EXPECT_FALSE(shown("Tutorial"));
  tap("levelobj");
  EXPECT_TRUE(shown("continue_text"));

  host.tutorialDone = false;
  start(nullptr);
  tap("skipbtn");
  ASSERT_EQ(level->scene(), "main1");
  for (const int step : {2, 3, 4}) {
    EXPECT_EQ(clip("Tutorial").frame(), step);
    tap("Btn");
  }
  // Coming back into the room must not start the tutorial again, either in part or from the
  // beginning.
  tap("main2");
  tap("main1");
  EXPECT_FALSE(shown("Tutorial"));
  EXPECT_EQ(saved("puzzlesolved20"), 2);
}

TEST_F(Runtime, TheCutScenesLeadOn) {
  startInRoom();
  tap("zoom51");
  EXPECT_THAT(player().playUntil([&] { return level->scene() == "main1"; }).scenes,
              ElementsAre("zoom51", "zoom50", "zoom45", "main1"));
  // The cut scene and its end text have been seen, so the second tap comes straight to the
  // objective.
  tap("zoom51");
  wait(300ms);
  EXPECT_EQ(level->scene(), "zoom45") << "what was seen is passed over";
  tap("downbtn1");
  tap("zoom13");
  wait(2s);
  EXPECT_EQ(level->scene(), "zoom2");
}

TEST_F(Runtime, NoSaveIsADeadEnd) {
  // These are laid over the keys of startInRoom. They cover scenes that are already over, scenes
  // that are not meant for resuming, wrong types, a goal reached in advance, and slots and items
  // out of range in lists of unequal length.
  const Map saves[] = {
      {{"labelname", "zoom55"}},
      {{"labelname", "zoom54"}, {"puzzlesolved4", true}},
      {{"labelname", "zoom12"}, {"puzzle31", 1}},
      {{"labelname", "zoom45"}},
      {{"labelname", "iner1"}},
      {{"labelname", "cong"}},
      {{"labelname", 7}, {"timeCount", "soon"}},
      {{"i_hit1", true}, {"puzzlesolved4", true}},
      {{"invShownHint", list({99, 3, -1})}, {"invFrameHint", list({1, 400})}},
  };
  for (const Map& save : saves) {
    startInRoom(save);
    EXPECT_NE(level->scene(), "cong");
    // The difference of the two addresses is the index of the save, which names the failing one.
    EXPECT_NO_THROW(player().solve()) << &save - saves;
  }
}

TEST_F(Runtime, RandomPlayNeverStrandsThePlayer) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    host.tutorialDone = seed % 2 == 0;
    host.coins = 50;
    start(nullptr);
    // Random play begins once the key is taken, so the taps do not go into the opening scenes.
    player().playUntil([&] { return saved("objtaken_1").toBool(); });
    player().monkey(seed, 400);
    // Seeds 3, 6, 9 and 12 also go through a restart from the stored save before they are solved.
    if (seed % 3 == 0) start(host.stored);
    EXPECT_NO_THROW(player().solve()) << seed;
  }
}

}  // namespace
}  // namespace nimbo::test
