/*
 * Checks what finishing a level leaves behind: the save, the deleted downloads, the reported
 * events and the buttons of the completion screen. The Completed fixture seeds a save, starts
 * level 1, drops the events of the start and solves the level, so its tests begin with the events
 * of the solving still unread. The last test goes without the fixture, since it needs a
 * half-played level on disk before the game starts.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "shell/save/LevelBlocks.h"
#include "support/Player.h"
#include "support/TestServer.h"

namespace nimbo::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

/// A player who has just solved level 1, whose next levels are missing from both servers.
class Completed : public testing::Test {
 protected:
  // Both addresses lead to the same server. The fallback is told apart by its path, so its
  // requests can be counted separately.
  Completed()
      : player(kNoServices + "[servers]\nlevels_primary = \"" + server.address() +
               "\"\nlevels_fallback = \"" + server.address() + "fallback/\"\n") {
    // Level 3 is listed twice and level 5 not at all. Completing level 1 must delete the cached
    // files of 3 and 4, repeated entry or not, and keep that of 5.
    player.seed(
        {{"Tutvar", true}, {"DeleteCheckArray", makeList({3, 4, 3})}, {"fpromo1", 11}, {"fpromo2", 10}});
    for (const int level : {3, 4, 5}) std::ofstream(cache(level)) << "cached";
    player.toTitle();
    player.startLevel(1);
    player->events();
    player->solve();
  }

  std::filesystem::path cache(int level) const {
    return player.options.storage / ("Nimbo_" + std::to_string(level) + ".zip");
  }
  Map slot() const {
    const MapRef block = Storage(player.options.storage).readMap("File1to10.conf");
    // A missing file yields a map with one entry, so that IsEmpty() fails for it instead of taking
    // it for a cleared slot.
    return block ? *lookup(*block, "Game1").map() : Map{{"missing", true}};
  }

  // Declared before player, whose settings need the server's address: members are built in the
  // order of declaration.
  TestServer server;
  Player player;
};

TEST_F(Completed, TheCompletionIsRecordedOnceEverywhere) {
  EXPECT_EQ(player->scene(), "cong");
  const auto events = player->events();
  EXPECT_EQ(std::ranges::count(only(Outgoing::Kind::Analytics, events), "LEVEL_END"), 1);
  EXPECT_EQ(std::ranges::count(only(Outgoing::Kind::Sound, events), "congg_1"), 1);
  const Map saved = player.saved();
  EXPECT_EQ(lookup(*saved.at("completed").map(), "Game1"), true);
  EXPECT_EQ((*saved.at("levelarr").list())[1], 1);
  EXPECT_EQ((*saved.at("StarArray").list())[1], 4);
  EXPECT_EQ(saved.at("SstarCount"), 3);
  for (const char* count : {"completedLevels", "LearderValue", "chapter1var"}) EXPECT_EQ(saved.at(count), 1);
  EXPECT_EQ(saved.at("chapter2var"), 0);
  // The solved level joins the end of the list, and the earlier entries stay although their files
  // are deleted.
  EXPECT_THAT(*saved.at("DeleteCheckArray").list(), ElementsAre(3, 4, 3, 1));
  EXPECT_FALSE(exists(cache(3)) || exists(cache(4))) << "the files of levels completed before";
  EXPECT_TRUE(exists(cache(5)));
  EXPECT_THAT(slot(), IsEmpty());

  EXPECT_EQ(player->text("mcGameCong.levelno1"), "1");
  EXPECT_EQ(player->text("mcGameCong.txtCoins"), "10");
  EXPECT_THAT(player->text("mcGameCong.timeText"), testing::MatchesRegex("0[0-9]:[0-5][0-9]"));
}

TEST_F(Completed, ShareAndContactActOncePerTap) {
  player->tap("mcGameCong.sharebtn");
  EXPECT_THAT(only(Outgoing::Kind::Share, player->events()), ElementsAre(testing::StartsWith("Try it now ")));
  player->tap("shareSheet.close");
  player->tap("mcGameCong.contactbtn");
  EXPECT_TRUE(player->shown("mailpop"));
  // The events of the share tap were taken above, so the single clicknew1 belongs to the contact
  // button.
  EXPECT_THAT(only(Outgoing::Kind::Sound, player->events()), ElementsAre("clicknew1"));
}

TEST_F(Completed, TheBannerShowsTheNextOfTheMakersGames) {
  EXPECT_EQ(player->clip("mcGameCong.promo1")->frame(), 11);
  // Seeded as 11 and 10, both counters are saved as 1 after one completion, while the banner
  // itself still shows frame 11.
  EXPECT_EQ(player.saved().at("fpromo1"), 1);
  EXPECT_EQ(player.saved().at("fpromo2"), 1);
  player->events();
  player->tap("mcGameCong.promo1.btn");
  const auto events = player->events();
  EXPECT_THAT(only(Outgoing::Kind::Link, events), ElementsAre("https://store.example/keyhole-orchard"));
  EXPECT_THAT(only(Outgoing::Kind::Sound, events), ElementsAre("clicknew1"));

  player->tap("mcGameCong.newReleaseButton");
  EXPECT_THAT(only(Outgoing::Kind::Analytics, player->events()), Contains("NEW_RELEASE"));
  EXPECT_TRUE(player->shown("askpanel"));
  player->tap("askpanel.yes");
  EXPECT_THAT(only(Outgoing::Kind::Link, player->events()),
              ElementsAre("https://store.example/keyhole-orchard"));
}

TEST_F(Completed, NextStartsTheFollowingLevelByDownload) {
  player->tap("mcGameCong.next_btn");
  EXPECT_EQ(player->screen(), "game page");
  EXPECT_FALSE(player->scene());
  EXPECT_EQ(player->text("levelName"), "Level 2");
  EXPECT_TRUE(player->shown("loadtxt"));
  EXPECT_FALSE(player->shown("homebtn"));
  // The home button is hidden at first and appears during this wait. By then the missing file has
  // been asked for once at each of the two addresses.
  player->wait(2s);
  EXPECT_TRUE(player->shown("homebtn"));
  EXPECT_EQ(server.requests("Nimbo_2.zip"), 1);
  EXPECT_EQ(server.requests("fallback/Nimbo_2.zip"), 1);
  EXPECT_EQ(player->field("ssst"), 2);
  EXPECT_EQ(player.saved().at("ssst"), 1) << "the map's choice stays saved";
  EXPECT_THAT(slot(), IsEmpty());
}

TEST_F(Completed, HomeOpensTheMapOnTheLevelsPageAndItStartsAfresh) {
  player->tap("mcGameCong.Homebtn");
  EXPECT_EQ(player->screen(), "gameselection");
  EXPECT_TRUE(player->shown("lpan"));
  EXPECT_FALSE(player->shown("chapterpanel"));
  EXPECT_EQ(player->clip("lpan")->x(), -82);
  EXPECT_EQ(player->clip("levelpanel.a1")->frame(), 3);
  EXPECT_THAT(player->music(), ElementsAre("Mainsound"));
  EXPECT_THAT(slot(), IsEmpty());

  // Choosing the solved level again starts its clock at 0, as its slot has been emptied.
  player->tap("levelpanel.a1");
  player->until([this] { return player->scene().has_value(); }, "the level");
  EXPECT_EQ(player->game().level()->timeCount(), 0);
}

TEST(Completion, OfALevelResumedAndSkippedAtOnceShowsItsSavedTime) {
  Player player;
  player.seed({{"Tutvar", true}});
  // Written before toTitle(), so that the game finds level 1 already begun, with 125 on its clock.
  Storage(player.options.storage)
      .writeMap("File1to10.conf", makeMap({{"Game1", makeMap({{"saved", true},
                                                              {"labelname", "main1"},
                                                              {"ipuzzle11", 1},
                                                              {"puzzlesolved1", 1},
                                                              {"puzzle45", 1},
                                                              {"timeCount", 125}})}}));
  player.toTitle();
  player.startLevel(1);
  // The skip must end within a second of this moment. 125 seconds are 2 minutes and 5 seconds,
  // shown as 02:05; a single tick would make it 126 and show 02:06.
  const Millis resumed = player->now();
  EXPECT_EQ(player->game().level()->timeCount(), 125);

  player->tap("settings_btn");
  player->tap("Levelskip");
  player->tap("mcSkiplevel.btnConfirm");
  player->untilScene("cong");
  EXPECT_LT(player->now() - resumed, 1s) << "before the first tick of its timer";
  EXPECT_EQ(player->text("mcGameCong.timeText"), "02:05");
}

}  // namespace
}  // namespace nimbo::test
