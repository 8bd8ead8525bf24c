#include <gmock/gmock.h>

#include "support/Player.h"

namespace nimbo::test {
namespace {

using testing::Contains;
using testing::Not;

/// The scene that is on show once the level has loaded.
std::string untilLoaded(Driver& game) {
  game.until([&] { return game.scene().has_value(); }, "the level");
  return *game.scene();
}

// A new player, from the title through the first three levels; the second and third come by download
// from the built-in server. They leave, minimise and close the game on the way, and carry on.
TEST(MainRoad, ANewPlayerPlaysTheFirstThreeLevelsInARow) {
  Player player;
  player.toTitle();
  player.startLevel(1);
  player->solve();
  EXPECT_EQ(player->field("LearderValue"), 1);

  for (const int level : {2, 3}) {
    SCOPED_TRACE(level);
    player->events();
    player->tap("mcGameCong.next_btn");
    EXPECT_EQ(player->screen(), "game page");
    untilLoaded(*player);
    EXPECT_TRUE(exists(player.options.storage / ("Nimbo_" + std::to_string(level) + ".zip")));
    EXPECT_THAT(only(Outgoing::Kind::Analytics, player->events()), Contains("VOR_GAME_SERVER"));

    // Some play, a pause, then the window is closed; the next run carries on from the cache.
    player->monkey(static_cast<unsigned>(level), 40);
    player->background();
    player->foreground();
    player->tap("popupMc.continu");
    const int seconds = player->game().level()->timeCount();
    player->close();
    player.toTitle();
    player.startLevel(level);
    EXPECT_EQ(player->game().level()->timeCount(), seconds);
    EXPECT_THAT(only(Outgoing::Kind::Analytics, player->events()), Not(Contains("VOR_GAME_SERVER")))
        << "it came from the cache";

    player->solve();
    EXPECT_EQ(player->scene(), "cong");
    EXPECT_EQ(player->field("LearderValue"), level);
  }

  EXPECT_FALSE(exists(player.options.storage / "Nimbo_2.zip")) << "completed before";
  EXPECT_TRUE(exists(player.options.storage / "Nimbo_3.zip")) << "completed last";

  player->tap("mcGameCong.Homebtn");
  player->tap("levelpanel.a3");
  untilLoaded(*player);
  EXPECT_EQ(player->game().level()->timeCount(), 0) << "a completed level starts afresh";
}

}  // namespace
}  // namespace nimbo::test
