/*
 * Lets the level player finish level 1 by touches, from a fresh install, after being cut off and
 * after a replay, and checks the scenes passed, the stars and the coins. playUntil stops as soon
 * as its condition holds, while solve runs on to "cong". Both go on from wherever the level
 * stands, so the tests mix them with taps of their own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "drive/Commands.h"
#include "support/Player.h"

namespace nimbo::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(LevelPlayerJourney, AFreshInstallPlaysLevelOneByTouchesToItsStars) {
  Player player("[services]\ngame_services = false\npush = false\n");
  Driver& game = player.toTitle();
  game.untilShown("consentForm");
  game.tap("consentForm.accept");
  player.startLevel(1);
  ASSERT_EQ(game.scene(), "zoom41");

  const Playthrough play = game.solve();
  // Both slices rely on the run having recorded at least four scenes.
  const std::vector<std::string> opening(play.scenes.begin(), play.scenes.begin() + 3);
  const std::vector<std::string> ending(play.scenes.end() - 4, play.scenes.end());
  EXPECT_THAT(opening, ElementsAre("zoom41", "zoom55", "main1")) << "the tutorial starts in the first room";
  EXPECT_THAT(ending, ElementsAre("zoom45", "zoom54", "zoom12", "cong"));
  for (const char* place : {"main2", "main3", "iner1", "iner2"}) EXPECT_THAT(play.scenes, Contains(place));
  for (const char* star : {"st1", "st2", "st3"}) EXPECT_TRUE(game.shown(std::string("mcGameCong.") + star));
  EXPECT_EQ(lookup(player.saved(), "SstarCount"), 3);
}

TEST(LevelPlayerJourney, CutOffAtEachMilestoneItResumesThere) {
  struct Milestone {
    const char* reached;  ///< The scene in which the game is cut off.
    const char* resumed;  ///< Where it goes on.
  };
  // One player goes through the rows in turn, each starting where the last one resumed, so they
  // must stay in the order of play. Progress is kept at certain scenes only: being cut off in
  // iner2, zoom45 or zoom54 leads back to main3 each time.
  const Milestone milestones[] = {{"zoom55", "zoom55"}, {"main1", "main1"},  {"main2", "main2"},
                                  {"iner2", "main3"},   {"zoom45", "main3"}, {"zoom54", "main3"},
                                  {"zoom12", "zoom12"}};
  Player player;
  player.seed({{"Tutvar", true}});
  player.toTitle();
  player.startLevel(1);
  for (const auto& [reached, resumed] : milestones) {
    // The init-capture gives the lambda a variable of its own, as some compilers do not capture a
    // structured binding through [&] alone.
    player->levelPlayer().playUntil([&, &reached = reached] { return player->scene() == reached; });
    const int seconds = player->game().level()->timeCount();
    player.toTitle();
    player.startLevel(1);
    // The scene is "game" for a moment after loading; reading it at once would compare that with
    // the milestone.
    player->until([&] { return player->scene() != "game"; }, "the first scene");
    EXPECT_EQ(player->scene(), resumed) << "cut off in " << reached;
    // Time played since the last milestone may be lost, but resuming must never add any.
    EXPECT_LE(player->game().level()->timeCount(), seconds) << reached;
  }
  player->solve();
  EXPECT_TRUE(player->shown("mcGameCong.st3"));
}

TEST(LevelPlayerJourney, SolvingGetsPastTheHostsPanelsAndWorksAgainAfterAReplay) {
  Player player;
  player.seed();
  Driver& game = player.toTitle();
  EXPECT_THAT(runCommand(game, "solve"), HasSubstr("no level is loaded"));
  player.startLevel(1);
  game.levelPlayer().playUntil([&] { return game.scene() == "main2"; });
  // Leaves the level player a level that has been through the settings, the skip question, the
  // store and a spell in the background, which solve has to get past unaided.
  game.tap("settings_btn");
  game.tap("Levelskip");
  game.tap("mcSkiplevel.btnClose");
  game.tap("storebtn");
  game.back();
  game.background();
  game.foreground();
  EXPECT_THAT(runCommand(game, "solve"), HasSubstr(R"("zoom12","cong"])"));
  EXPECT_EQ(game.field("totalCoins"), 10);

  game.tap("playagnbtn1");
  EXPECT_EQ(game.scene(), "start");
  game.tap("TitleBG.btnPlay");
  EXPECT_EQ(game.scene(), "zoom41");
  // Random play may leave the level in any state, and solve must still be able to finish it from
  // there.
  EXPECT_EQ(runCommand(game, "monkey 7 1500"), R"({"ok":true})");
  EXPECT_THAT(only(Outgoing::Kind::Link, game.events()), testing::IsEmpty());
  game.solve();
  EXPECT_TRUE(game.shown("mcGameCong"));
}

}  // namespace
}  // namespace nimbo::test
