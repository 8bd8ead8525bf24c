/*
 * Follows an update from its announcement to its reward. A server of the test publishes a version,
 * the player starts with a version of its own, and the two decide which panel appears: a newer
 * published version announces itself, and an equal one pays the reward if an announcement was
 * saved earlier. The save carries that state from one start to the next, so the order of starts
 * within a test matters.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "platform/net/RemoteXml.h"
#include "services/update/UpdateNotice.h"
#include "shell/BuildInfo.h"
#include "support/Player.h"
#include "support/TestServer.h"

namespace nimbo::test {
namespace {

TEST(UpdateNotice, ReadsEachVersionAsOneDecimalNumber) {
  struct Case {
    const char* published;
    const char* running;
    bool newer;
  };
  // The whole text must be one decimal number, and otherwise it is never newer. So "1.10" is 1.1
  // and loses to 1.9, "1" equals "1.0", and "1.0.1", "v2", "2 " and the empty text announce
  // nothing.
  for (const Case& c : {Case{"6", "5", true},
                        {"2", "1.0", true},
                        {"1.25", "1.2", true},
                        {"5", "6", false},
                        {"1.0", "1.0", false},
                        {"1", "1.0", false},
                        {"", "1.0", false},
                        {"1.10", "1.9", false},
                        {"1.0.1", "1.0", false},
                        {"v2", "1.0", false},
                        {"2 ", "1.0", false}}) {
    EXPECT_EQ(isNewerVersion(c.published, c.running), c.newer) << c.published << " over " << c.running;
  }
}

TEST(UpdateNotice, ThePublishedListAnnouncesNothingToTheVersionBuilt) {
  // Reads the list from the build folder itself, so raising the built version without the list, or
  // the reverse, fails here.
  std::ifstream file(buildFolder() / "site/offers" / UpdateNotice::kOffersFile);
  std::stringstream text;
  text << file.rdbuf();
  const auto document = parseRemoteXml(text.str());
  ASSERT_TRUE(document);
  const std::string published = document->document_element().child("NimboValev8").attribute("id").as_string();
  EXPECT_EQ(published, kVersion);

  Player player("[services]\nadverts = false\ngame_services = false\npush = false\n");
  player.toTitle().wait(1s);
  EXPECT_FALSE(player->shown("updatepanel"));
  EXPECT_EQ(player->field("IsUpdateClicked"), Value(false));
}

/// A player whose offers list comes from a server of the test.
void publish(TestServer& server, const std::string& version, Reply::Manner manner = Reply::Manner::Whole) {
  // With the manner `Late` the answer is held until the test calls `release`.
  server.reply("offers/SeasonalOfferXML.xml",
               {.body = "<offers><NimboValev8 id=\"" + version + "\"/></offers>", .manner = manner});
}

// Tests declare the server before this player: its address goes into the configuration here, and
// the server then outlives the player.
struct OffersPlayer : Player {
  explicit OffersPlayer(TestServer& server)
      : Player(kNoServices + "[servers]\noffers = \"" + server.address() + "offers/\"\n") {}

  void toMap() {
    (*this)->tap("Titlepanel.start_mc");
    (*this)->untilScreen("gameselection");
  }
};

TEST(UpdateNotice, IsAnnouncedAndThenRewardedOnceTheAnnouncedVersionRuns) {
  TestServer server;
  OffersPlayer player(server);
  publish(server, "2");
  player.toTitle().wait(500ms);
  EXPECT_EQ(server.requests("offers/SeasonalOfferXML.xml"), 1);  // Once a run.
  EXPECT_TRUE(player->shown("updatepanel"));
  // The flag is saved as soon as the notice is shown, before the store button is tapped. Closing
  // the panel without visiting the store would leave it set as well.
  EXPECT_EQ(player.saved().at("IsUpdateClicked"), Value(true));
  player->events();
  player->tap("updatepanel.goStoreBtn");
  EXPECT_THAT(only(Outgoing::Kind::Link, player->events()),
              testing::ElementsAre("https://store.example/nimbo-vale"));
  EXPECT_TRUE(player->shown("updatepanel"));
  player->tap("updatepanel.closeBtn");
  EXPECT_FALSE(player->shown("updatepanel"));
  // Still the old version: nothing to claim.
  player.toMap();
  EXPECT_FALSE(player->shown("rewardPanel"));
  const double coins = player->field("totalCoins").toNumber();

  // Updated to the version announced: the list has come before the preloader, so the reward waits on the
  // title screen already.
  player.options.version = "2";
  player.toTitle().wait(500ms);
  EXPECT_FALSE(player->shown("updatepanel"));
  ASSERT_TRUE(player->shown("rewardPanel"));
  player->events();
  player->tap("rewardPanel.claim");
  EXPECT_FALSE(player->shown("rewardPanel"));
  // The events were emptied just before the tap, so this covers the claim alone: it makes no
  // sound.
  EXPECT_THAT(only(Outgoing::Kind::Sound, player->events()), testing::IsEmpty());
  EXPECT_EQ(player->field("totalCoins").toNumber(), coins + UpdateNotice::kReward);
  // The coins must reach the disk under `tcoin` as well as the running game's `totalCoins`, and
  // the flag must be cleared in the same save, or a later start could pay again.
  const Map saved = player.saved();
  EXPECT_EQ(saved.at("tcoin").toNumber(), coins + UpdateNotice::kReward);
  EXPECT_EQ(saved.at("IsUpdateClicked"), Value(false));
  EXPECT_EQ(saved.at("RewardShown"), Value(true));

  // Once only.
  player.toTitle().wait(500ms);
  player.toMap();
  EXPECT_FALSE(player->shown("rewardPanel"));
  EXPECT_EQ(player->field("totalCoins").toNumber(), coins + UpdateNotice::kReward);
  // The player has started three times in this test, and each start fetches the list anew.
  EXPECT_GE(server.requests("offers/SeasonalOfferXML.xml"), 3);
}

TEST(UpdateNotice, TheNewsPanelOffersTheAnnouncedUpdate) {
  for (const std::string& published : {std::string("2"), std::string(kVersion)}) {
    SCOPED_TRACE(published);
    TestServer server;
    OffersPlayer player(server);
    // With this saved value the news panel shows its update bar, whichever version is published.
    player.seed({{"LearderValue", 3}, {"fpromonews1", 19}});
    publish(server, published);
    player.launch().untilScreen("Title");
    player->wait(500ms);
    if (player->shown("updatepanel")) player->tap("updatepanel.closeBtn");
    player->tap("Titlepanel.newsbtn");
    ASSERT_TRUE(player->shown("Newspanel.newupdate"));
    // A newer version makes the button opaque; with the version already running it stays dimmed at
    // 0.3.
    EXPECT_EQ(player->clip("Newspanel.newupdate.updatemc")->pose().alpha, published == "2" ? 1.0 : 0.3);
  }
}

TEST(UpdateNotice, AnUpdateThatIsAlreadyOutdatedAnnouncesTheNextAndKeepsTheRewardWaiting) {
  TestServer server;
  OffersPlayer player(server);
  // Stands for an announcement seen on an earlier start whose reward was not claimed.
  player.seed({{"IsUpdateClicked", Value(true)}});
  // Running 6 against a published 7 announces 7 and pays nothing. Against a published 5 there is
  // neither notice nor reward, since the reward needs the published version to be the one running.
  player.options.version = "6";
  publish(server, "7");
  player.toTitle().wait(500ms);
  EXPECT_TRUE(player->shown("updatepanel"));
  player->tap("updatepanel.closeBtn");
  player.toMap();
  EXPECT_FALSE(player->shown("rewardPanel"));

  // Published older than the one running: neither panel.
  publish(server, "5");
  player.toTitle().wait(500ms);
  EXPECT_FALSE(player->shown("updatepanel"));
  player.toMap();
  EXPECT_FALSE(player->shown("rewardPanel"));
}

TEST(UpdateNotice, AListThatArrivesOnTheMapShowsTheRewardThere) {
  TestServer server;
  OffersPlayer player(server);
  player.seed({{"IsUpdateClicked", Value(true)}});
  player.options.version = "2";
  publish(server, "2", Reply::Manner::Late);
  player.toTitle();
  player.toMap();
  EXPECT_FALSE(player->shown("rewardPanel"));
  server.release();
  // The late answer travels in real time, however fast the game's clock runs meanwhile.
  for (int tries = 0; tries < 200 && !player->shown("rewardPanel"); ++tries) {
    std::this_thread::sleep_for(20ms);
    player->wait(50ms);
  }
  EXPECT_TRUE(player->shown("rewardPanel"));
}

TEST(UpdateNotice, AListThatCannotBeReadChangesNothing) {
  TestServer server;
  OffersPlayer player(server);
  player.seed({{"IsUpdateClicked", Value(true)}});
  player.options.version = "2";
  // An element left open, a list without the entry, and two roots. The save and version are set so
  // that a misreading would show: 3 is newer than the running 2 and would open the notice.
  for (const char* body : {"<offers><NimboValev8 id=\"3\">", "<offers/>", "<a/><b/>"}) {
    server.reply("offers/SeasonalOfferXML.xml", {.body = body});
    player.toTitle().wait(500ms);
    EXPECT_FALSE(player->shown("updatepanel")) << body;
    player.toMap();
    EXPECT_FALSE(player->shown("rewardPanel")) << body;
  }
  // The body is well formed and names a newer version, so only the status can keep the notice
  // away.
  server.reply("offers/SeasonalOfferXML.xml",
               {.status = 500, .body = "<offers><NimboValev8 id=\"3\"/></offers>"});
  player.toTitle().wait(500ms);
  EXPECT_FALSE(player->shown("updatepanel"));
  // The failed fetches leave the earlier announcement in the save, so its reward can still be
  // claimed once a list is readable.
  EXPECT_EQ(player.saved().at("IsUpdateClicked"), Value(true));
}

}  // namespace
}  // namespace nimbo::test
