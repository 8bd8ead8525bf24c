/*
 * Plays through the level map, the key-locked levels and the achievement page by tapping named
 * clips, then reads positions, frames and texts back from the stage and values from the save.
 * Saved values are seeded and servers set up before the title opens, and the taps walk on from
 * there. Where a test has to complete a higher level, the file of level 2 is renumbered, compiled
 * and handed out by a local server. The map and the achievement page slide with input off, so the
 * tests wait before they tap again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "pack/Build.h"
#include "pack/levels/LevelCompiler.h"
#include "progression/map/LockedLevelPanel.h"
#include "support/Player.h"
#include "support/TestServer.h"

namespace nimbo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Stops at the map itself with no chapter chosen, so a test still has to tap a chapter button
// before it can reach a level.
void openMap(Player& player) {
  player.toTitle().tap("start_mc");
  player->untilScreen("gameselection");
}

// Walks the three chapters page by page, ten levels to a page, then goes back to chapter 1 to see
// that it was left on its last page.
TEST(LevelMapJourney, EveryChapterPagesThroughAllItsLevelsAndKeepsItsPage) {
  Player player;
  openMap(player);
  EXPECT_EQ(player->text("TGame1.cointxt"), "10");
  EXPECT_FALSE(player->shown("keyT"));
  EXPECT_FALSE(player->shown("levelpanel.news"));

  // Button, strip, first level and the x of the strip on each page. Pages lie 772 apart, and the
  // page counts give the level ranges: three pages from 1 end at 30, four from 31 end at 70, three
  // from 71 end at 100.
  const std::vector<std::tuple<std::string, std::string, int, std::vector<double>>> chapters = {
      {"ch1", "lpan", 1, {-82, -854, -1626}},
      {"ch2", "lpan2", 31, {-82, -854, -1626, -2398}},
      {"ch3", "lpan3", 71, {-82, -854, -1626}}};
  // Taken by value because level is counted up across the pages of a chapter, while the table is
  // const.
  for (auto [button, strip, level, pages] : chapters) {
    player->tap(button);
    for (const double x : pages) {
      EXPECT_EQ(player->clip(strip)->x(), x);
      EXPECT_EQ(player->shown("levelpanel.pre"), x != pages.front()) << strip << x;
      EXPECT_EQ(player->shown("levelpanel.nxt"), x != pages.back()) << strip << x;
      for (int onPage = 0; onPage < 10; ++onPage, ++level) {
        Clip* open = player->clip("levelpanel.a" + std::to_string(level));
        EXPECT_EQ(open->frame(), 2) << level;
        EXPECT_EQ(open->text(), std::to_string(level));
        // The hit test at the button's centre must return the button itself, which fails if
        // another clip lies over it or the strip has moved without its touch area.
        EXPECT_EQ(player->game().stage().hitTest(open->bounds().centre()), open) << level;
      }
      // The last page has no next button to tap, so the loop ends before the slide.
      if (x == pages.back()) break;
      player->tap("levelpanel.nxt");
      EXPECT_THROW(player->tap("levelpanel.nxt"), DriveError) << "input is off during a slide";
      player->wait(600ms);
    }
    player->tap("levelpanel.Homebtn");
  }

  // Chapter 1 was left on its third page at -1626. One step back must therefore land on -854; had
  // it reopened on the first page, there would be no previous button.
  player->tap("ch1");
  EXPECT_FALSE(player->shown("lpan3"));
  player->tap("levelpanel.pre");
  player->wait(600ms);
  EXPECT_EQ(player->clip("lpan")->x(), -854);
  player->tap("levelpanel.Homebtn");
  player->tap("chapterpanel.closebtn");
  EXPECT_EQ(player->screen(), "Title");
}

/// The file of level 2, compiled again as another level.
std::string levelFileNumbered(int number) {
  std::ifstream source(sourceFolder() / "content/levels/2.toml");
  std::string text = (std::ostringstream() << source.rdbuf()).str();
  // Only the first match is changed. If the source stops containing this exact text, find returns
  // npos and replace throws, so a reworded level file fails here and not later in a journey.
  text.replace(text.find("level = 2"), std::string("level = 2").size(), "level = " + std::to_string(number));
  // Static, so the content is loaded once and shared by all the levels compiled in this run.
  static const pack::Content content(sourceFolder() / "content", pack::defaultCacheFolder(buildFolder()));
  return pack::compileLevel(content, text, "levels/2.toml",
                            {pack::readXml(sourceFolder() / "content/levels/scenes.xml")})
      .package.toBytes();
}

// Completes a level, leaves through the Home button and checks which chapter and page the map
// shows.
TEST(LevelMapJourney, ALevelLeftForTheMapOpensItsChapterOnItsPage) {
  struct Case {
    int level;
    const char* numberInChapter;
    const char* strip;  ///< None: the chooser.
    double x;
  };
  // Level 24 is on the third page of chapter 1 (21 to 30), hence -1626. Level 44 is number 14 of
  // chapter 2, as 44 - 30 = 14, so it is on the second page at -854. Level 74 is number 4 of
  // chapter 3, and there the chooser is expected.
  for (const auto& [level, numberInChapter, strip, x] :
       {Case{24, "24", "lpan", -1626}, Case{44, "14", "lpan2", -854}, Case{74, "4", nullptr, 0}}) {
    SCOPED_TRACE(level);
    TestServer server;
    const std::string file = "Nimbo_" + std::to_string(level) + ".zip";
    // The reply must be in place before the level starts, because the game asks this server for
    // the file.
    server.reply(file, {.body = levelFileNumbered(level)});
    Player player(kNoServices + "[servers]\nlevels_primary = \"" + server.address() + "\"\n");
    player.toTitle();
    player.startLevel(level);
    player->solve();
    EXPECT_EQ(player->text("mcGameCong.levelno1"), numberInChapter);
    player->tap("mcGameCong.Homebtn");
    EXPECT_EQ(player->screen(), "gameselection");

    EXPECT_EQ(player->shown("chapterpanel"), strip == nullptr);
    // With the chooser open there is no strip to look at, so the page checks below are for 24 and
    // 44.
    if (strip == nullptr) continue;
    EXPECT_TRUE(player->shown(strip));
    EXPECT_EQ(player->clip(strip)->x(), x);
    EXPECT_TRUE(player->shown("levelpanel.pre"));
    // Level 24 is on the last page of its chapter and level 44 on the second of four, so the next
    // button is expected for 44 alone.
    EXPECT_EQ(player->shown("levelpanel.nxt"), level == 44) << "chapter 1 has no fourth page";
    EXPECT_EQ(player->clip("levelpanel.a" + std::to_string(level))->frame(), 3);
  }
}

// 30 and 70 close chapters 1 and 2. Next must lead to the chooser, not straight into 31 or 71.
TEST(LevelMapJourney, NextAfterTheLastLevelOfAChapterOpensTheChooser) {
  for (const int last : {30, 70}) {
    SCOPED_TRACE(last);
    TestServer server;
    server.reply("Nimbo_" + std::to_string(last) + ".zip", {.body = levelFileNumbered(last)});
    Player player(kNoServices + "[servers]\nlevels_primary = \"" + server.address() + "\"\n");
    player.seed({{"Rating_already", true}});
    player.toTitle();
    player.startLevel(last);
    player->solve();
    player->tap("mcGameCong.next_btn");
    player->wait(3s);
    EXPECT_EQ(player->screen(), "gameselection");
    EXPECT_TRUE(player->shown("chapterpanel"));
    EXPECT_FALSE(player->shown("lpan") || player->shown("lpan2") || player->shown("lpan3"));
    // Checked after the three-second wait, so a download of the following level that starts late
    // is counted too.
    EXPECT_EQ(server.requests("Nimbo_" + std::to_string(last + 1) + ".zip"), 0);
  }
}

TEST(LevelMapJourney, CompletedLevelsShowTheirStarsAndBringTheNews) {
  Player player;
  // The lists are indexed by level number, so slot 0 is a filler. Level 1 is completed, level 2 is
  // open, and the 3 for level 3 marks it as bought. LearderValue is seeded as text here, and the
  // news must show all the same.
  player.seed(
      {{"levelarr", makeList({"", 1, 0, 3})}, {"StarArray", makeList({"", 3, 0, 0})}, {"LearderValue", "3"}});
  openMap(player);
  player->tap("ch1");
  EXPECT_EQ(player->clip("levelpanel.a1")->frame(), 3);
  // The value 3 in StarArray shows as two child clips.
  EXPECT_EQ(player->clip("levelpanel.a1.stars")->children().size(), 2U);
  EXPECT_EQ(player->clip("levelpanel.a2")->frame(), 2);
  EXPECT_EQ(player->clip("levelpanel.a3.stars")->children().size(), 0U) << "a bought level has none";
  EXPECT_TRUE(player->shown("levelpanel.news"));
  player->tap("levelpanel.contactbtn");
  EXPECT_TRUE(player->shown("mailpop"));
}

TEST(KeysJourney, ALockedLevelOpensOnceForItsPriceAndNotForOneKeyLess) {
  // The price follows the place within the chapter, not the level number: 5 and 35 are both fifth
  // and cost 2, 6 and 36 are both sixth and cost 3, 30 and 100 are both thirtieth and cost 7.
  for (const auto& [level, keys] : {std::pair{5, 2}, {6, 3}, {30, 7}, {35, 2}, {36, 3}, {70, 9}, {100, 7}}) {
    EXPECT_EQ(keyPrice(level), keys) << level;
  }

  Player player;
  // With this off, level 6 starts locked at frame 1; for a new player without the seed, every
  // level on the map is at frame 2.
  player.seed({{"random_reward", false}});
  player.toTitle();
  player.chooseLevel(6);
  EXPECT_EQ(player->clip("levelpanel.a1")->frame(), 2) << "a chapter's first level is always open";
  EXPECT_EQ(player->clip("levelpanel.a6")->frame(), 1);
  EXPECT_EQ(player->text("cantUse_Panel.txt1.ktxt"), "3");
  // Two keys do not pay a price of three, so the panel offers rbtn instead, and the balance must
  // still read 2 after it closes.
  player->tap("cantUse_Panel.cbtn");
  EXPECT_TRUE(player->shown("cantUse_Panel.rbtn"));
  player->tap("cantUse_Panel.closeBtn");
  EXPECT_EQ(player->text("keyT.keytxt"), "2");

  // Level 2 costs exactly the two keys left, which tests the boundary from the other side: the
  // balance drops to 0 and the level starts.
  player->tap("levelpanel.a2");
  player->tap("cantUse_Panel.cbtn");
  EXPECT_EQ(player->screen(), "game page");
  EXPECT_EQ(player.saved().at("NewTotalKeyCount"), 0);
  EXPECT_THAT(*player.saved().at("arrWaitingRemove").list(), ElementsAre(1, 2));

  // A second visit with no keys left has to go straight into the level, which shows that the
  // purchase was saved.
  player.toTitle();
  player.chooseLevel(2);
  EXPECT_EQ(player->screen(), "game page");
  EXPECT_EQ(player->field("NewTotalKeyCount"), 0);
}

TEST(AchievementsJourney, EachUnlockedCardPaysOnce) {
  Player player;
  // Four achievements are finished but not yet claimed; opening the page records them as unlocked.
  player.seed({{"Arr_achieveFin", makeList({1, 3, 4, 17})}});
  player.toTitle().tap("Achievebtn");
  EXPECT_THAT(*player.saved().at("Arr_isAchieve").list(), ElementsAre(1, 3, 4, 17));
  EXPECT_THAT(player->text("fmc4"), testing::HasSubstr("Complete level 10"));
  player->events();
  // Card 2 is not unlocked and the second tap on card 1 comes after its claim, so only cards 1 and
  // 3 pay. At 2 coins each, the starting 10 become 14.
  for (const char* card : {"fmc2", "fmc1", "fmc1", "fmc3"}) player->tap(card);
  player->wait(400ms);
  EXPECT_EQ(player->text("coins_mc.txtCoins"), "14");
  EXPECT_EQ(player.saved().at("totalCoins"), 14);
  EXPECT_THAT(only(Outgoing::Kind::Sound, player->events()), testing::Contains("coinsnd1"));
  EXPECT_FALSE(player->shown("fmc1"));
  EXPECT_EQ(player->clip("mcContainer.a1")->label(), "a3");

  player->tap("fmc4");
  player->tap("mcContent.close_btn");
  player->wait(400ms);
  EXPECT_EQ(player.saved().at("totalCoins"), 16) << "leaving at once does not lose the claim";

  player.toTitle().tap("Achievebtn");
  EXPECT_FALSE(player->shown("fmc4"));
  EXPECT_FALSE(player->shown("Ar_Left"));
  // Where the container rests after each of the five turns. The steps are uneven, 434 for one and
  // 297 for the last, so the positions cannot be worked out from a single page height.
  for (const double y : {-472, -906, -1356, -1797, -2094}) {
    player->tap("Ar_Right");
    EXPECT_THROW(player->tap("mcContent.close_btn"), DriveError) << "input is off during a turn";
    player->wait(1300ms);
    EXPECT_EQ(player->clip("mcContainer")->y(), y);
    // Card 17 is claimed on the fourth turn, on the page where it can be reached, and brings the
    // coins from 16 to 18.
    if (y == -1797) player->tap("fmc17");
  }
  EXPECT_FALSE(player->shown("Ar_Right"));
  // Card 24 is not unlocked, so the tap must change neither the list of claims nor the coins.
  player->tap("fmc24");
  player->wait(400ms);
  EXPECT_THAT(*player.saved().at("Arr_isAchieveGet").list(), ElementsAre(1, 3, 4, 17));
  EXPECT_EQ(player->text("coins_mc.txtCoins"), "18");
}

/// The buttons and texts on show that the achievement pop-up lies over, by name or by what they say.
std::vector<std::string> coveredByPopUp(Driver& game) {
  const Clip& popUp = *game.clip("rewardpanel");
  std::vector<std::string> covered;
  const std::function<void(const Clip&)> visit = [&](const Clip& clip) {
    // Skipping an invisible clip skips its children too, and the pop-up's own buttons do not count
    // as covered.
    if (&clip == &popUp || !clip.visible()) return;
    const bool text = std::holds_alternative<TextBox>(clip.symbol().content) && !clip.text().empty();
    if ((clip.symbol().button || text) && clip.shown() && clip.overlaps(popUp)) {
      covered.push_back(clip.name().empty() ? clip.text() : clip.name());
      // Stops at the first hit on a branch, so the label inside a covered button is not reported a
      // second time.
      return;
    }
    for (const ClipPtr& child : clip.children()) visit(*child);
  };
  visit(game.game().stage().root());
  return covered;
}

TEST(AchievementsJourney, ThePopUpCoversNoTitleOrButtonWhereverThePlayerGoes) {
  // Level 2 is in the cache; every other level stays on the loading screen, which offers a retry.
  const std::string unreachable = TestServer::refusingAddress();
  Player player(kNoServices + "[servers]\nlevels_primary = \"" + unreachable + "\"\nlevels_fallback = \"" +
                unreachable + "\"\n");
  std::filesystem::copy_file(buildFolder() / "site/levels/Nimbo_2.zip",
                             player.options.storage / "Nimbo_2.zip");
  openMap(player);
  player->tap("ch1");
  player->tap("levelpanel.a2");
  player->untilScene("zoom55");
  player->solve();
  player->untilShown("Reward_Panel.claim");
  // Without the pop-up on show the checks for covered clips would say nothing, so the test ends
  // here if it is missing.
  ASSERT_TRUE(player->shown("rewardpanel"));
  EXPECT_THAT(coveredByPopUp(*player), IsEmpty()) << "over the completion and its reward";
  player->tap("Reward_Panel.claim");
  player->wait(500ms);
  EXPECT_THAT(coveredByPopUp(*player), IsEmpty()) << "over the completion";

  // The order matters: each button is on the screen that the one before it leads to.
  const std::vector<std::pair<std::string, std::string>> journey = {
      {"mcGameCong.Homebtn", "the map"},     {"levelpanel.Homebtn", "the chapters"},
      {"chapterpanel.Homebtn", "the title"}, {"Achievebtn", "the achievements"},
      {"mcContent.close_btn", "the title"},  {"setting_mc", "the settings"},
      {"LangBtn", "the languages"},          {"LanguagePanel.close_btn", "the title"}};
  for (const auto& [button, where] : journey) {
    player->tap(button);
    player->wait(1500ms);
    ASSERT_TRUE(player->shown("rewardpanel")) << where;
    EXPECT_THAT(coveredByPopUp(*player), IsEmpty()) << where;
  }

  player.chooseLevel(3);
  player->untilShown("loadingScreen.refresBtn");
  player->untilShown("loadingScreen.homebtn");
  EXPECT_THAT(coveredByPopUp(*player), IsEmpty()) << "the loading screen";
  player->tap("loadingScreen.homebtn");
  player->untilScreen("gameselection");
  // The map may come back with the chooser open or with the chapter already open, so ch1 is tapped
  // only when it is there.
  if (player->shown("ch1")) player->tap("ch1");
  player->tap("levelpanel.a2");
  player->untilScene("zoom55");
  EXPECT_THAT(coveredByPopUp(*player), IsEmpty()) << "the story";
  player->tap("skipbtn");
  player->untilScene("zoom45");
  EXPECT_THAT(coveredByPopUp(*player), IsEmpty()) << "the level's goal";
  player->tap("downbtn1");
  player->untilScene("main1");
  EXPECT_THAT(coveredByPopUp(*player), IsEmpty()) << "the first room";
  player->tap("video_hint");
  EXPECT_THAT(coveredByPopUp(*player), IsEmpty()) << "the walkthrough panel";
  player->tap("mcWalkthroughContainer.btnClose");
  // Sharing closes the pop-up, so this has to come after the last check for covered clips.
  player->tap("rewardpanel.share");
  EXPECT_FALSE(player->shown("rewardpanel"));
}

}  // namespace
}  // namespace nimbo::test
