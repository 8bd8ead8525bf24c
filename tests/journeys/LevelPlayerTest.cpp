#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "drive/Commands.h"
#include "support/Player.h"

namespace nimbo::test {
namespace {

using testing::HasSubstr;

TEST(LevelPlayerJourney, SolvingGetsPastTheHostsPanelsAndWorksAgainAfterAReplay) {
  Player player;
  player.seed();
  Driver& game = player.toTitle();
  EXPECT_THAT(runCommand(game, "solve"), HasSubstr("no level is loaded"));
  player.startLevel(1);
  game.levelPlayer().playUntil([&] { return game.scene() == "main2"; });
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
  EXPECT_EQ(runCommand(game, "monkey 7 1500"), R"({"ok":true})");
  EXPECT_THAT(only(Outgoing::Kind::Link, game.events()), testing::IsEmpty());
  game.solve();
  EXPECT_TRUE(game.shown("mcGameCong"));
}

}  // namespace
}  // namespace nimbo::test
