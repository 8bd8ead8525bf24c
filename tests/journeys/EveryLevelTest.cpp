#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "drive/Commands.h"
#include "support/Player.h"

namespace nimbo::test {
namespace {

using testing::HasSubstr;
namespace fs = std::filesystem;

/// Taps away what comes up between two levels: an unlocked achievement, the coins back for the help
/// paid for, the question whether the game is liked (it is, but not rated now), an advert.
void clearPopUps(Driver& game) {
  for (int round = 0; round < 4; ++round) {
    if (game.shown("rewardpanel")) game.tap("rewardpanel.share");
    if (game.shown("FeedPanel")) game.tap("FeedPanel.email_btn");
    if (game.shown("RatePanel")) game.tap("RatePanel.closeBtn");
    if (game.shown("Reward_Panel.claim")) {
      game.tap("Reward_Panel.claim");
      game.wait(2s);
    }
    if (game.shown("advert")) game.tap("advert.close");
  }
}

/// On the map: to the chapter's page of levels and the level's button.
void chooseOnTheMap(Driver& game, int level) {
  clearPopUps(game);
  if (!game.shown("chapterpanel")) game.tap("Homebtn");
  game.tap(level <= 30 ? "ch1" : level <= 70 ? "ch2" : "ch3");
  const int first = level <= 30 ? 1 : level <= 70 ? 31 : 71;
  for (int page = 0; page < (level - first) / 10; ++page) {
    game.tap("levelpanel.nxt");
    game.wait(600ms);
  }
  game.tap("levelpanel.a" + std::to_string(level));
}

TEST(EveryLevel, IsDownloadedAndPlayedToItsEndByTouchesOneAfterAnother) {
  const std::vector<int> levels = publishedLevels();
  ASSERT_EQ(levels.size(), 100U) << "every button of the map has its level";
  Player player;
  player.seed({{"Tutvar", true}, {"arrWaitingRemove", openLevels()}});
  player.toTitle();
  player.startLevel(1);
  for (std::size_t index = 0; index < levels.size(); ++index) {
    const int level = levels[index];
    SCOPED_TRACE(level);
    Driver& game = *player;
    ASSERT_EQ(game.field("ssst").toInt(), level);
    const std::string played = runCommand(game, "solve");
    ASSERT_THAT(played, HasSubstr(R"("cong"])"));
    if (level > 1) {
      EXPECT_TRUE(fs::exists(player.options.storage / ("Nimbo_" + std::to_string(level) + ".zip")));
    }
    // The achievements that come 6 s late must not land on the next level's first touches.
    runCommand(game, "wait 6500");
    clearPopUps(game);
    if (index + 1 == levels.size()) break;
    if (levels[index + 1] == level + 1) {
      game.tap("mcGameCong.next_btn");
      // The last level of a chapter leads back to the map, from which the next chapter is chosen.
      game.until([&] { return game.scene() || game.shown("advert") || game.screen() == "gameselection"; },
                 "the next level or the map");
      if (!game.scene() && !game.shown("advert")) chooseOnTheMap(game, level + 1);
    } else {
      // A level that is not published yet lies between: on from the title.
      player.toTitle();
      player.startLevel(levels[index + 1]);
    }
    game.until([&] { return game.scene() || game.shown("advert"); }, "the next level");
    clearPopUps(game);
    game.until([&] { return game.scene().has_value(); }, "the next level");
  }
  EXPECT_GE(player.saved().at("levelarr").list()->size(), levels.size());
}

TEST(EveryLevel, ASpreadSurvivesRandomPlayAndACutOffAndIsThenFinished) {
  for (const int level : levelSpread(4)) {
    SCOPED_TRACE(level);
    Player player;
    player.seed({{"Tutvar", true}, {"arrWaitingRemove", openLevels()}});
    player.toTitle();
    player.startLevel(level);
    EXPECT_EQ(runCommand(*player, "monkey " + std::to_string(level) + " 300"), R"({"ok":true})");
    player.toTitle();
    player.startLevel(level);
    EXPECT_THAT(runCommand(*player, "solve"), HasSubstr(R"("cong"])"));
  }
}

}  // namespace
}  // namespace nimbo::test
