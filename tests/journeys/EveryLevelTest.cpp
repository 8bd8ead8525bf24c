#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "drive/Commands.h"
#include "drive/MapWays.h"
#include "support/Player.h"

namespace nimbo::test {
namespace {

using testing::HasSubstr;
namespace fs = std::filesystem;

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
