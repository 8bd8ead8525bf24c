/*
 * Plays the real package of level 1 on the bench, without the rest of the game, and checks that it
 * can be finished from any point where play breaks off. The power cuts are made by loading a new
 * level from what the host last stored. The other tests look at the story scenes, the size of the
 * controls and the item names in several languages.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/Folders.h"
#include "support/LevelBench.h"

namespace nimbo::test {
namespace {

/// Level 1 on a bench of its own, as the game hands it over.
class FirstLevel : public testing::Test, public LevelBench {
 protected:
  FirstLevel() { host.level = 1; }

  static const Package& file() {
    // The package is read once and shared by all tests of the fixture.
    static const Package kFile = Package::fromFile(buildFolder() / "share/nimbovale/Nimbo_1.zip");
    return kFile;
  }

  void startWith(MapRef slot) { load(file(), std::move(slot)); }

  /// What is on disk, but for the play time, which a step stores with it.
  Map progressOnDisk() const {
    // Nothing stored yet counts as an empty map, so the first store already differs from it.
    Map progress = host.stored ? *host.stored : Map{};
    progress.erase("timeCount");
    return progress;
  }

  /// Plays on until the next step of progress has reached the disk, or to the end.
  void playToNextStore() {
    const Map before = progressOnDisk();
    player().playUntil([&] { return level->scene() == "cong" || progressOnDisk() != before; });
  }
};

TEST_F(FirstLevel, AfterAPowerCutAtAnyStepItGoesOnFromThereToItsStars) {
  for (const bool tutorialDone : {false, true}) {
    host.tutorialDone = tutorialDone;
    // Clears the first pass's result, which would otherwise satisfy the check after the second.
    host.result.reset();
    startWith(nullptr);
    int cuts = 0;
    for (playToNextStore(); level->scene() != "cong"; playToNextStore()) {
      // A level that kept coming back to the same step would loop for ever without this limit.
      ASSERT_LT(++cuts, 200) << "it never gets anywhere";
      // Taken by value, because the level started from it may store again while these entries are
      // still compared.
      const Map onDisk = *host.stored;
      const std::string resumeAt = lookup(onDisk, "labelname").toText();
      startWith(makeMap(onDisk));
      EXPECT_EQ(level->timeCount(), lookup(onDisk, "timeCount").toInt()) << resumeAt;
      EXPECT_NE(level->scene(), "cong") << resumeAt;
      EXPECT_TRUE(saved("saved").toBool()) << resumeAt << ": a resumed level is still one to continue";
    }
    EXPECT_GT(cuts, 25) << "every pick-up, opening and use is a step";
    ASSERT_TRUE(host.result.has_value());
    // Three stars mean at most 600 s of play, and the time is carried over each cut, so the pieces
    // together stay within that.
    EXPECT_EQ(host.result->starCount, 3);
    EXPECT_THAT(*host.stored, testing::IsEmpty());
  }
}

TEST_F(FirstLevel, RandomPlayAndAPowerCutNeverStrandThePlayer) {
  for (unsigned seed = 1; seed <= 16; ++seed) {
    host.tutorialDone = seed % 2 == 0;
    host.coins = 100;
    startWith(nullptr);
    player().playUntil([&] { return level->scene() == "main1"; });
    for (unsigned round = 0; round < 3; ++round) {
      // Gives each round a sequence of its own: seed 2 plays 20, 21 and 22.
      player().monkey(seed * 10 + round, 300);
      // Cuts each run once, at a point that varies: seed 3 after the first round, seed 4 after the
      // second, seed 5 after the third.
      if (seed % 3 == round) startWith(host.stored);
    }
    EXPECT_NO_THROW(player().solve()) << "seed " << seed << " in " << level->scene();
  }
}

TEST_F(FirstLevel, TheClosingStorysSkipEndsItAndAStoryAlreadyReadIsPassedOver) {
  host.tutorialDone = true;
  const Map goalReached{{"saved", "saved"},      {"labelname", "main2"}, {"ipuzzle11", 1},
                        {"puzzlesolved1", true}, {"puzzle45", 1},        {"objtaken_13", true}};
  startWith(makeMap(goalReached));
  // Opens the objective and leaves it again; with the goal reached, that leads into the closing
  // story and not back to the room.
  tap("mcGamePlayUI.levelobj");
  tap("downbtn1");
  ASSERT_EQ(level->scene(), "zoom54");
  tap("starttext2.skipbtn");
  EXPECT_EQ(level->scene(), "zoom12");
  EXPECT_TRUE(saved("puzzlesolved4").toBool());

  // A save of either story scene with its story read, as an older version of the level left it.
  Map closingRead = goalReached;
  // insert_or_assign is needed because labelname is already in the map; insert would leave it at
  // main2.
  closingRead.insert_or_assign("labelname", "zoom54");
  closingRead.insert_or_assign("puzzlesolved4", true);
  Map openingRead = goalReached;
  openingRead.insert_or_assign("labelname", "zoom55");
  openingRead.erase("objtaken_13");
  for (const auto& [save, next] : {std::pair{closingRead, "zoom12"}, {openingRead, "zoom45"}}) {
    startWith(makeMap(save));
    EXPECT_EQ(level->scene(), next);
    EXPECT_NO_THROW(player().solve()) << next;
  }
}

TEST_F(FirstLevel, EveryControlIsAFingerWide) {
  const auto expectFingerWide = [this](std::initializer_list<const char*> paths) {
    for (const char* path : paths) {
      // The assertion leaves this lambda and not the test, so a missing control ends its own list
      // and the later lists are still checked.
      ASSERT_TRUE(shown(path)) << path;
      const Rect bounds = clip(path).bounds();
      // The shorter side decides: a control of 120 by 40 fails.
      EXPECT_GE(std::min(bounds.width, bounds.height), 48) << path << " in " << level->scene();
    }
  };
  host.tutorialDone = false;
  startWith(nullptr);
  expectFingerWide({"mc41.skipbtn"});
  player().playUntil([&] { return level->scene() == "zoom55"; });
  // Goes one page on first, because the story's first page shows no prevbtn.
  tap("starttext.nxtbtn");
  expectFingerWide({"starttext.prevbtn", "starttext.nxtbtn", "starttext.skipbtn"});
  tap("starttext.skipbtn");
  expectFingerWide({"Tutorial.Btn", "mcGamePlayUI.Bg_hint", "mcGamePlayUI.levelobj", "mcGamePlayUI.coinT",
                    "mcGamePlayUI.video_hint", "settings_btn", "mcUpLeft", "mcDownRight"});
  tap("settings_btn");
  expectFingerWide({"close_sound", "btnMute", "btnMute1", "storebtn", "rate_btn", "sharebtn", "reset_btn",
                    "Levelskip", "level_btn", "home_btn", "exit_btn1", "mailwex", "fbwex", "instawex",
                    "tweetwex", "watsappwex"});
  tap("close_sound");
  tap("mcGamePlayUI.levelobj");
  expectFingerWide({"downbtn1"});
  player().solve();
  expectFingerWide({"mcGameCong.Homebtn", "mcGameCong.contactbtn", "mcGameCong.sharebtn",
                    "mcGameCong.playagnbtn1", "mcGameCong.next_btn"});
  tap("mcGameCong.playagnbtn1");
  expectFingerWide({"TitleBG.btnPlay"});
}

TEST_F(FirstLevel, NamesWhatItPicksUpInTheLanguageOfTheGame) {
  // English and German share the word, so the other three show that the name follows the language.
  const std::pair<const char*, const char*> cases[] = {
      {"english", "Rose"}, {"german", "Rose"}, {"swedish", "Ros"}, {"arabic", "وردة"}, {"thai", "ดอกกุหลาบ"}};
  host.tutorialDone = true;
  for (const auto& [language, name] : cases) {
    // The language is set before the level is loaded, so that the new level starts in it.
    stage.setLanguage(*languageIndex(language));
    startWith(makeMap({{"saved", "saved"},
                       {"labelname", "zoom1"},
                       {"ipuzzle11", 1},
                       {"puzzlesolved1", true},
                       {"puzzle45", 1}}));
    tap("mc1.obj3");
    // The name is read while the item is still on its way to the strip.
    wait(300ms);
    EXPECT_EQ(clip("Object_Mc.Txt").text(), name) << language;
  }
}

}  // namespace
}  // namespace nimbo::test
