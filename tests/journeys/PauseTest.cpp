#include <gmock/gmock.h>

#include "level/LevelContract.h"
#include "support/Player.h"

namespace nimbo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A player who has spent a few seconds in the first room of level 1.
class InPlay : public testing::Test {
 protected:
  InPlay() {
    player.seed({{"Tutvar", true}});
    player.toTitle();
    player.startLevel(1);
    player->levelPlayer().playUntil([this] { return player->scene() == "main1"; });
    player->wait(5s);
  }

  int playTime() const { return player->game().level()->timeCount(); }

  void expectToCarryOnAfterARestart(int seconds) {
    player.toTitle();
    player.startLevel(1);
    player->untilScene("main1");
    EXPECT_EQ(playTime(), seconds);
  }

  Player player;
};

TEST_F(InPlay, TimeAndMusicStandUntilContinueHoweverOftenItIsPaused) {
  const int paused = playTime();
  ASSERT_GT(paused, 0);
  for (int count = 0; count < 2; ++count) {
    player->background();
    EXPECT_EQ(player->game().stage().frameRate(), 0);
    player->wait(10s);
    player->foreground();
    player->wait(10s);
  }
  EXPECT_EQ(playTime(), paused);
  EXPECT_THAT(player->music(), IsEmpty());

  player->tap("popupMc.continu");
  player->wait(3500ms);
  EXPECT_EQ(playTime(), paused + 3);
  EXPECT_THAT(player->music(), ElementsAre("soundBg"));
  player->solve();

  player->background();
  player->foreground();
  player->tap("popupMc.continu");
  EXPECT_EQ(player->scene(), "cong");
  EXPECT_THAT(player->music(), IsEmpty());
}

TEST_F(InPlay, ClosingTheWindowSavesTheLevel) {
  const int seconds = playTime();
  player->close();
  EXPECT_FALSE(player->running());
  expectToCarryOnAfterARestart(seconds);
}

TEST_F(InPlay, TheBackKeyLeavesForTheTitleAndSaves) {
  const int seconds = playTime();
  player->back();
  EXPECT_EQ(player->clip("exit_panel")->frame(), 2);
  player->tap("exit_panel.exit_btn");
  EXPECT_EQ(player->screen(), "Title");
  EXPECT_FALSE(player->scene() || player->shown("exit_panel"));
  EXPECT_THAT(player->music(), ElementsAre("Mainsound"));
  expectToCarryOnAfterARestart(seconds);
}

}  // namespace
}  // namespace nimbo::test
