/*
 * Drives the whole game through Player to see what stops, carries on or is thrown away when play
 * in level 1 is interrupted by the background, a restart, an advert, the closing window or the
 * back key. The fixture brings the player to main1 with some seconds on the clock, and the tests
 * compare the level's timeCount before and after the interruption. Where progress must survive, a
 * shared helper goes back through the title into the level and expects the same seconds.
 */
#include <gmock/gmock.h>

#include "level/LevelContract.h"
#include "services/adverts/AdvertService.h"
#include "shell/save/LevelBlocks.h"
#include "support/Player.h"

namespace nimbo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A player who has spent a few seconds in the first room of level 1.
class InPlay : public testing::Test {
 protected:
  // The five seconds are waited out after main1 has come, so the clock stands above zero and a
  // lost or doubled count shows up.
  InPlay() {
    player.seed({{"Tutvar", true}});
    player.toTitle();
    player.startLevel(1);
    player->levelPlayer().playUntil([this] { return player->scene() == "main1"; });
    player->wait(5s);
  }

  // Asks the game for its level at each call, so it can be used again after a helper has started
  // the level anew.
  int playTime() const { return player->game().level()->timeCount(); }

  // The comparison is exact, so the time is read as soon as main1 is there; another second of play
  // would break it.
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
  // Neither round touches the continue button: coming to the foreground must not set the clock
  // going, and a second pause on top of the first must not either.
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
  // The half second keeps the reading clear of a tick: from 5, for example, 3.5 s of play give 8.
  player->wait(3500ms);
  EXPECT_EQ(playTime(), paused + 3);
  EXPECT_THAT(player->music(), ElementsAre("soundBg"));
  player->solve();

  // Once the level is solved, continuing must leave the cong scene standing and start no music,
  // unlike the continue in mid-play above.
  player->background();
  player->foreground();
  player->tap("popupMc.continu");
  EXPECT_EQ(player->scene(), "cong");
  EXPECT_THAT(player->music(), IsEmpty());
}

TEST_F(InPlay, TheRestartThrowsTheProgressAwayAndStartsAfresh) {
  ASSERT_GT(playTime(), 0);
  player->tap("settings_btn");
  player->tap("reset_btn");
  player->until([this] { return player->scene().has_value(); }, "the level again");
  EXPECT_EQ(playTime(), 0);
  EXPECT_NE(player->scene(), "main1");
  // Reads through a Storage of its own, so the check is on what was written and not on what the
  // game holds in memory.
  const MapRef block = Storage(player.options.storage).readMap("File1to10.conf");
  ASSERT_TRUE(block);
  EXPECT_THAT(*lookup(*block, "Game1").map(), IsEmpty());
  player->wait(3500ms);
  EXPECT_EQ(playTime(), 3);
}

/// Adverts that never load, whose events the test sends.
struct Silent : Advert, AdvertService {
  void load() override {}
  bool isLoaded() const override { return false; }
  void show() override {}
  // Both kinds of advert are this one object, so a test can send all events through the single
  // pointer it keeps.
  Advert& interstitial(const std::string&) override { return *this; }
  Advert& rewardedVideo(const std::string&) override { return *this; }
  void setMuted(bool) override {}
};

// The continue button and the dismissal of the advert can both set the level going. If each
// started a timer, ten seconds would count as twenty.
TEST(Resuming, TwiceRunsOnePlayTimer) {
  Player player("[services]\ngame_services = false\npush = false\n");
  const auto adverts = std::make_shared<Silent>();
  player.options.adverts = adverts;
  player.seed({{"Tutvar", true}});
  player.toTitle().tap("consentForm.accept");
  player.chooseLevel(1);
  player->wait(1s);
  adverts->loadFailed();
  player->until([&] { return player->scene().has_value(); }, "the level");
  player->levelPlayer().playUntil([&] { return player->scene() == "main1"; });
  const Level& level = *player->game().level();

  adverts->shown();
  EXPECT_TRUE(player->shown("popupMc"));
  player->tap("popupMc.continu");
  adverts->dismissed();
  const int resumed = level.timeCount();
  player->wait(10s);
  EXPECT_EQ(level.timeCount(), resumed + 10);
}

TEST_F(InPlay, ClosingTheWindowSavesTheLevel) {
  const int seconds = playTime();
  player->close();
  EXPECT_FALSE(player->running());
  expectToCarryOnAfterARestart(seconds);
}

TEST_F(InPlay, TheExitButtonOfTheSettingsAsksBeforeLeaving) {
  player->tap("settings_btn");
  player->tap("exit_btn1");
  EXPECT_TRUE(player->shown("exit_panel"));
  EXPECT_EQ(player->clip("exit_panel")->frame(), 2);
  player->tap("exit_panel.enter_inside");
  EXPECT_FALSE(player->shown("exit_panel"));
  EXPECT_EQ(player->scene(), "main1");
  EXPECT_TRUE(player->running());
}

TEST_F(InPlay, TheBackKeyLeavesForTheTitleAndSaves) {
  const int seconds = playTime();
  player->tap("settings_btn");
  player->tap("Levelskip");
  EXPECT_TRUE(player->shown("mcSkiplevelContainer"));
  player->back();
  EXPECT_EQ(player->clip("exit_panel")->frame(), 2);
  player->tap("exit_panel.exit_btn");
  EXPECT_EQ(player->screen(), "Title");
  // The skip container was still open when the back key was pressed, so leaving has to clear it
  // along with the scene and the exit panel.
  EXPECT_FALSE(player->scene() || player->shown("exit_panel") || player->shown("mcSkiplevelContainer"));
  EXPECT_THAT(player->music(), ElementsAre("Mainsound"));
  expectToCarryOnAfterARestart(seconds);
}

}  // namespace
}  // namespace nimbo::test
