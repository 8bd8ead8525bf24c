/*
 * Plays scripted levels through the whole game, from the title by way of the download to the
 * closing scene, cong. A Player is seeded with saved fields and brought to the title before it
 * starts a level. From there a test lets the level player go on until some condition holds, taps
 * or drags by hand, and then reads scenes, texts and saved fields. Many tests end with the solve
 * command, which shows that the level can still be finished after what was done to it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "drive/Commands.h"
#include "level/scripted/ScriptedRules.h"
#include "support/Player.h"
#include "support/TestServer.h"

namespace nimbo::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// Reads in binary mode so that the bytes of a zip stay as they are. A file that can't be opened
// gives an empty string, not an error.
std::string siteFile(const std::string& name) {
  std::ifstream stream(buildFolder() / "site/levels" / name, std::ios::binary);
  return (std::ostringstream() << stream.rdbuf()).str();
}

/// Whether the loaded level has recorded the step with this save key.
bool savedInLevel(const Player& player, const char* key) {
  // A level must be loaded, since level() is dereferenced unchecked.
  return lookup(*player->game().level()->data(), key).toBool();
}

TEST(ScriptedLevelJourney, LevelsTwoAndThreeArriveByDownloadAndArePlayedToTheEnd) {
  Player player;
  player.seed();
  player.toTitle();
  for (const int level : {2, 3}) {
    SCOPED_TRACE(level);
    player.startLevel(level);
    // Each launch makes a new driver.
    const std::string played = runCommand(*player, "solve");
    // The quoted names must follow one another directly in the reply, so this checks the order of
    // scenes and not just that they were visited. The closing bracket after cong below makes it
    // the last one.
    EXPECT_THAT(played, HasSubstr(R"("zoom55","zoom45","main1")"));
    EXPECT_THAT(played, HasSubstr(R"("zoom54","zoom12","cong"])"));
    if (level == 2) {
      EXPECT_THAT(played, HasSubstr(R"("zoom1","zoom41")")) << "the puzzle is played";
    }
    EXPECT_TRUE(player->shown("mcGameCong"));
    EXPECT_TRUE(exists(player.options.storage / ("Nimbo_" + std::to_string(level) + ".zip")));
    player.toTitle();
  }
}

TEST(ScriptedLevelJourney, ALevelGoesOnAfterACutOffAndSurvivesRandomPlay) {
  Player player;
  player.seed();
  player.toTitle();
  player.startLevel(2);
  // The puzzle is solved and the screwdriver taken by the time the vent is visited.
  player->levelPlayer().playUntil([&] { return player->scene() == "zoom2"; });
  // Going back to the title in the middle of the level is the cut-off; what the level knows
  // afterwards must come from what was saved.
  player.toTitle();
  player.startLevel(2);
  // The player stood in zoom2, but no step had been recorded there yet, so the level resumes one
  // scene earlier.
  EXPECT_EQ(player->scene(), "zoom1") << "where the last step was recorded";
  EXPECT_EQ(runCommand(*player, "monkey 11 600"), R"({"ok":true})");
  const std::string played = runCommand(*player, "solve");
  EXPECT_THAT(played, HasSubstr(R"("zoom12","cong"])"));
  EXPECT_THAT(played, Not(HasSubstr("zoom41"))) << "the puzzle stays solved";
  EXPECT_THAT(played, Not(HasSubstr("zoom55"))) << "the story was read";
}

TEST(ScriptedLevelJourney, APuzzleSolvedByPlayUnlocksItsAchievementAndPaysItsCoinButASkippedOneDoesNot) {
  // The balance of level 2 is the game's first puzzle: solving it is an achievement and pays a coin.
  for (const bool skipped : {false, true}) {
    SCOPED_TRACE(skipped ? "skipped" : "solved");
    Player player;
    player.seed({{"totalCoins", 20}});
    player.toTitle();
    player.startLevel(2);
    // Stops on arrival, before the puzzle is solved, so that the balance read next includes
    // neither the coin nor the charge.
    player->levelPlayer().playUntil([&] { return player->scene() == "zoom41"; });
    const Value before = player->field("totalCoins");
    if (skipped) {
      player->tap("skippanels.skipbtn");
      player->tap("puzzleSkip1.btn1");
    }
    // Serves both cases: it solves the puzzle if it is still open, and otherwise just plays on
    // until the scene is left.
    player->levelPlayer().playUntil([&] { return player->scene() != "zoom41"; });
    const double paid = player->field("totalCoins").toNumber() - before.toNumber();
    if (skipped) {
      EXPECT_LT(paid, 0) << "the skip is charged and pays nothing back";
    } else {
      EXPECT_EQ(paid, 1);
      EXPECT_TRUE(player->shown("gem"));
    }
    runCommand(*player, "wait 6500");
    const Value unlocked = player->field("Arr_achieveFin");
    // A field that holds no list counts as not unlocked. Comparing the count with 1 also catches
    // an achievement entered twice.
    const bool has10 = unlocked.list() != nullptr && std::ranges::count(*unlocked.list(), Value(10)) == 1;
    EXPECT_EQ(has10, !skipped);
    EXPECT_THAT(runCommand(*player, "solve"), HasSubstr(R"("cong"])"));
  }
}

TEST(ScriptedLevelJourney, TheFirstThreeLevelsFinishedWithinTenMinutesEarnTheTimeAchievement) {
  // The times count since start-up, so the three are played in one run, from one map visit to the next.
  for (const int dawdle : {0, 10 * 60'000}) {
    SCOPED_TRACE(dawdle);
    Player player;
    player.seed();
    Driver& game = player.toTitle();
    player.startLevel(1);
    for (const int level : {1, 2, 3}) {
      // The pause alone uses up the ten minutes, and the time spent playing comes on top, so the
      // slow run is surely over the limit. The quick run waits 0 ms.
      if (level == 3) runCommand(game, "wait " + std::to_string(dawdle));
      EXPECT_THAT(runCommand(game, "solve"), HasSubstr(R"("cong"])"));
      if (game.shown("rewardpanel")) game.tap("rewardpanel.share");
      // After level 3 there is no next level to open; the achievement is read right where the
      // level ended.
      if (level == 3) break;
      game.tap("mcGameCong.Homebtn");
      // After level 1 this taps levelpanel.a2, after level 2 levelpanel.a3. Going by the map keeps
      // all three levels in one run, which a return through toTitle would break.
      game.tap("levelpanel.a" + std::to_string(level + 1));
      // An advert may come before the level. Waiting for the scene alone would then time out, so
      // either one ends this wait, and the second wait follows once the advert is closed.
      game.until([&] { return game.scene() || game.shown("advert"); }, "the level");
      if (game.shown("advert")) game.tap("advert.close");
      game.until([&] { return game.scene().has_value(); }, "the level");
    }
    const Value unlocked = player->field("Arr_achieveFin");
    const bool quick = unlocked.list() != nullptr && std::ranges::count(*unlocked.list(), Value(3)) == 1;
    EXPECT_EQ(quick, dawdle == 0) << runCommand(game, "field Arr_achieveFin");
  }
}

TEST(ScriptedLevelJourney, TheFountainOfLevel27SetsOffTheFlourishWhoseEndIsAnAchievement) {
  Player player;
  player.seed({{"arrWaitingRemove", openLevels()}});
  Driver& game = player.toTitle();
  player.startLevel(27);
  EXPECT_THAT(runCommand(game, "solve"), HasSubstr(R"("cong"])"));
  // Must be checked before the wait, because the flourish is gone three seconds later.
  EXPECT_TRUE(game.shown("flourish"));
  game.wait(3s);
  EXPECT_FALSE(game.shown("flourish")) << "it hides itself at its end";
  const Value unlocked = game.field("Arr_achieveFin");
  EXPECT_TRUE(unlocked.list() != nullptr && std::ranges::count(*unlocked.list(), Value(4)) == 1);
}

TEST(ScriptedLevelJourney, APropThatWantsAnItemSaysSoInTheLanguageChosen) {
  Player player;
  player.seed({{"Language", "german"}, {"Langstr", "4"}});
  player.toTitle();
  player.startLevel(3);
  player->levelPlayer().playUntil([&] { return player->scene() == "main1"; });
  player->tap("zoom2");
  // The item that the cat wants has not been used on it, so the tap brings up the prop's message
  // instead of an action.
  player->tap("cat");
  EXPECT_TRUE(player->shown("Mtxt"));
  EXPECT_EQ(player->text("Mtxt"), "Ohne Leckerbissen rührt sich die Katze nicht.");
}

TEST(ScriptedLevelJourney, AnItemSelectedIsUsedByATapOnThePropThatWantsIt) {
  // Level 2: the screwdriver is taken by the time its vent, zoom2, is visited.
  Player player;
  player.seed();
  player.toTitle();
  player.startLevel(2);
  player->levelPlayer().playUntil([&] { return player->scene() == "zoom2"; });
  player->tap("vent");
  EXPECT_EQ(player->text("Mtxt"), "Four screws hold the cover on.");
  // Gives the first message time to go, since the check after the second tap wants Mtxt hidden.
  player->wait(4s);
  player->tap("i1");
  // Without a selection the next tap would only repeat the message, so the test stops here if
  // there is none.
  ASSERT_TRUE(player->shown("selection"));
  player->tap("vent");
  EXPECT_FALSE(player->shown("Mtxt"));
  // The step is looked up only after the use of the item has had time to play out.
  player->wait(2s);
  EXPECT_TRUE(savedInLevel(player, "i_hit1")) << "the vent is open";
}

/// A level file of level 2 whose rules name a clip that it lacks.
std::string withUnknownReference() {
  Package file = Package::fromBytes(siteFile("Nimbo_2.zip"));
  std::string& rules = file.data.at(ScriptedRules::kEntry);
  // Matches the exact spacing of the rules' JSON and finds the first mention only. If it is
  // missing, replace throws std::out_of_range after the failed check.
  const auto at = rules.find(R"("clip": "vent")");
  EXPECT_NE(at, std::string::npos);
  // The 14 characters are the whole of "clip": "vent", quotes included. The text stays valid JSON
  // and is packed again, so the unknown name is all that is wrong with the file.
  rules.replace(at, 14, R"("clip": "nothing")");
  return file.toBytes();
}

TEST(ScriptedLevelJourney, TheRightItemUsedTooEarlySaysThatSomethingComesFirst) {
  // Level 8: item 2, lying open in zoom3, goes into the stove, zoom4, once the dog before it has a bone.
  Player player;
  player.seed({{"Tutvar", true}});
  player.toTitle();
  player.startLevel(8);
  const auto saved = [&](const char* key) { return savedInLevel(player, key); };
  player->levelPlayer().playUntil([&] { return player->scene() == "main1"; });
  player->tap("zoom3");
  player->tap("obj2");
  player->wait(2s);
  player->tap("downbtn");
  player->tap("zoom4");
  // i1 is the first place in the strip, not item 1: here it holds item 2, the only item taken by
  // hand.
  player->drag("i1", "stove");
  EXPECT_EQ(player->text("Mtxt"), "Not yet. Something else has to be done first.");
  EXPECT_TRUE(player->shown("Mtxt"));
  EXPECT_TRUE(player->shown("i1")) << "the item stays in the strip";
  EXPECT_FALSE(saved("i_hit1"));
  // The refused attempt must not have spoiled anything: the level can still be played to its end.
  EXPECT_THAT(runCommand(*player, "solve"), HasSubstr(R"("cong"])"));
}

TEST(ScriptedLevelJourney, ALockTurnsBeforeItsClueIsLookedAtAndOpensOnItsAnswer) {
  // Level 6: the wall cabinet, zoom2, wants cloud, flower and moon, which the picture in zoom1 shows.
  Player player;
  player.seed({{"Tutvar", true}});
  player.toTitle();
  player.startLevel(6);
  const auto saved = [&](const char* key) { return savedInLevel(player, key); };
  player->levelPlayer().playUntil([&] { return player->scene() == "main1"; });
  player->tap("zoom2");
  // From the sun, a wheel's first face, to the cloud, the flower and the moon.
  for (const auto& [wheel, turns] : {std::pair{1, 9}, {2, 5}, {3, 1}}) {
    for (int turn = 0; turn < turns; ++turn) {
      player->tap("cabinet-lock.b" + std::to_string(wheel));
      player->wait(300ms);
    }
  }
  player->wait(2s);
  EXPECT_TRUE(saved("puzzle1")) << "the cabinet is open";
  // The test went from the room straight to the cabinet, so it is the opened lock, not a look at
  // the picture, that has to record the clue.
  EXPECT_TRUE(saved("clue1")) << "and its clue counts as known";
  EXPECT_TRUE(player->shown("obj1"));
  EXPECT_THAT(runCommand(*player, "solve"), HasSubstr(R"("cong"])"));
}

TEST(ScriptedLevelJourney, WhatLiesOnAShelfShowsInTheRoomUntilItIsTaken) {
  // Level 5: the magnet on a string, item 1, lies on the rack of the post office.
  Player player;
  player.seed();
  player.toTitle();
  player.startLevel(5);
  player->levelPlayer().playUntil([&] { return player->scene() == "main1"; });
  EXPECT_TRUE(player->shown("seen1"));
  // Plays until the item is in the strip, then on until the room is back in view, since seen1
  // belongs to the room and not to the close-up.
  player->levelPlayer().playUntil([&] { return player->shown("i1"); });
  player->levelPlayer().playUntil([&] { return player->scene() == "main1"; });
  EXPECT_FALSE(player->shown("seen1"));
  player.toTitle();
  player.startLevel(5);
  player->levelPlayer().playUntil([&] { return player->scene() == "main1"; });
  EXPECT_FALSE(player->shown("seen1")) << "nor after a cut-off";
}

TEST(ScriptedLevelJourney, AnItemTakenFromWhatWasOpenedLeavesItsCloseUp) {
  // Level 5: the iron key, item 2, lies down the drain, zoom2, once the magnet on a string fishes it up.
  Player player;
  player.seed();
  player.toTitle();
  player.startLevel(5);
  player->levelPlayer().playUntil([&] { return savedInLevel(player, "objtaken_2"); });
  player->wait(2s);
  // In another scene obj2 would be hidden anyway and the check below would prove nothing, so the
  // test insists on still being in the close-up.
  ASSERT_EQ(player->scene(), "zoom2");
  EXPECT_FALSE(player->shown("obj2"));
}

TEST(ScriptedLevelJourney, ADamagedDownloadLeadsToTheRetryOffer) {
  const std::vector<std::pair<std::string, std::string>> files = {
      {"not a zip", "PK\x03\x04 but no zip after all"},
      {"another level", siteFile("Nimbo_3.zip")},
      {"an unknown reference", withUnknownReference()},
      {"too large", std::string(kMaxPackageBytes + 1, 'x')},
  };
  for (const auto& [fault, bytes] : files) {
    SCOPED_TRACE(fault);
    TestServer server;
    server.reply("Nimbo_2.zip", {.body = bytes});
    // Both addresses lead to the same server, so a second try at the fallback would show up in its
    // count of requests.
    Player player(kNoServices + "[servers]\nlevels_primary = \"" + server.address() +
                  "\"\nlevels_fallback = \"" + server.address() + "\"\n");
    player.seed();
    player.toTitle();
    player.chooseLevel(2);
    // No scene will come, so the test waits a fixed time instead of waiting for the level.
    player->wait(3s);
    // The bad file is fetched once and not asked for again until the player chooses to retry.
    EXPECT_EQ(server.requests("Nimbo_2.zip"), 1);
    EXPECT_TRUE(player->shown("refresBtn"));
    EXPECT_FALSE(player->scene());
    EXPECT_TRUE(player->running());
  }
}

}  // namespace
}  // namespace nimbo::test
