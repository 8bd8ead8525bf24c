/*
 * Opens the share sheet from the title screen and compares what it displays with what is sent out
 * as a share. The second test repeats this with a saved language.
 */
#include <gmock/gmock.h>

#include "support/Player.h"

namespace nimbo::test {
namespace {

using testing::ElementsAre;

TEST(ShareSheet, ShowsAndCopiesTheTextAndLinkAndClosesByItsButtonOrTheBackKey) {
  Player player;
  // Reading the events also empties them, so the later look finds only what the sheet sent.
  player.toTitle().events();
  player->tap("share_btn");
  ASSERT_TRUE(player->shown("shareSheet"));
  EXPECT_EQ(player->text("shareSheet.message"), "Try it now");
  EXPECT_EQ(player->text("shareSheet.link"), "https://store.example/nimbo-vale");
  EXPECT_THAT(only(Outgoing::Kind::Share, player->events()),
              ElementsAre("Try it now https://store.example/nimbo-vale"));
  EXPECT_THROW(player->tap("Titlepanel.start_mc"), DriveError);  // It covers the game.
  player->tap("shareSheet.close");
  EXPECT_FALSE(player->shown("shareSheet"));

  player->tap("share_btn");
  // One press of the back key closes the sheet and goes no further: the exit panel stays shut, and
  // the start button beneath can be tapped again.
  player->back();
  EXPECT_FALSE(player->shown("shareSheet"));
  EXPECT_FALSE(player->shown("exit_panel"));
  player->tap("Titlepanel.start_mc");
  player->untilScreen("gameselection");
}

TEST(ShareSheet, SpeaksAndCopiesThePlayersLanguage) {
  Player player;
  // The language is seeded before launch, as a name and as a number held in text.
  player.seed({{"Language", Value("german")}, {"Langstr", Value("4")}});
  player.toTitle().events();
  player->tap("share_btn");
  EXPECT_EQ(player->text("shareSheet.message"), "Probier es jetzt aus");
  EXPECT_THAT(player->text("shareSheet.copied"), testing::StartsWith("In die Zwischenablage kopiert."));
  EXPECT_THAT(only(Outgoing::Kind::Share, player->events()),
              ElementsAre("Probier es jetzt aus https://store.example/nimbo-vale"));
}

}  // namespace
}  // namespace nimbo::test
