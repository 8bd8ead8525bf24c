#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "platform/packages/Package.h"
#include "services/promotion/CampaignFile.h"
#include "support/Player.h"
#include "support/TestServer.h"

namespace nimbo::test {
namespace {

using testing::Contains;

const std::string kFile = "newGamePromotion.xml";
const std::string kPackage = "newGamepromotionsize2new.zip";
constexpr Millis kDay = 24h;

std::string samplePackage() {
  std::ifstream stream(buildFolder() / "site/promotion" / kPackage, std::ios::binary);
  return (std::ostringstream() << stream.rdbuf()).str();
}

/// An installation whose campaign comes from two real servers on loopback: the maker's web server with the
/// package, and the cloud storage with the campaign file and the package's icon copy.
struct Campaign {
  Campaign()
      : player(kNoServices + "[servers]\npromotion_primary = \"" + web.address() +
               "\"\npromotion_fallback = \"" + cloud.address() + "\"\n") {
    web.reply(kPackage, {.body = samplePackage()});
    cloud.reply(kPackage, {.body = samplePackage()});
  }

  void publish(const std::string& launch, const std::string& changeId, int version, int maxSessions = 0,
               const std::string& promoted = "app.wex.moonwellmill") {
    cloud.reply(kFile,
                {.body = "<c><NewGameLaunch id=\"" + launch +
                         "\"/><NewGamelink id=\"https://store.example/"
                         "mill?x=1\"/><NewGamelink1 id=\"https://store.example/mill\"/><ChangeId id=\"" +
                         changeId + "\"/><MaxsessionId id=\"" + std::to_string(maxSessions) +
                         "\"/><NewGameName id=\"Mill\"/><PromoID id=\"" + promoted + "\"/><NimboVale id=\"" +
                         std::to_string(version) + "\"/></c>"});
  }

  /// Starts the game and lets the checks of start-up settle; the title screen's entry then writes the save.
  void start() {
    player.toTitle();
    player->wait(3s);
  }
  /// Saves what the campaign copied into the main save, as the next title entry does.
  void carryToDisk() const {
    player->tap("Titlepanel.start_mc");
    player->untilScreen("gameselection");
    player->tap("chapterpanel.Homebtn");
    player->untilScreen("Title");
  }
  bool shown() const { return !player->clip("NG")->children().empty(); }
  int field(const char* key) const { return player->field(key).toInt(); }
  std::vector<std::string> analytics() const {
    std::vector<std::string> items;
    for (const Outgoing& event : player->events()) {
      if (event.kind == Outgoing::Kind::Analytics && event.text == "TITLE_MOREGAMESEXIT") {
        items.push_back(event.params.at("item_id"));
      }
    }
    return items;
  }

  TestServer web;
  TestServer cloud;
  Player player;
};

TEST(CampaignFile, ReadsItsValuesAndRefusesWhatIsNotSafe) {
  const auto file = readCampaignFile(
      "<x><NewGameLaunch id='YES'/><ChangeId id='7'/><MaxsessionId id='2.9'/><NimboVale "
      "id='abc'/><Other/></x>");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->NewGameLaunch, "YES");
  EXPECT_EQ(file->ChangeId, "7");
  EXPECT_EQ(file->MaxsessionId, 2);
  EXPECT_EQ(file->NimboVale, 0);
  EXPECT_EQ(file->NewGamelink, "");
  EXPECT_FALSE(readCampaignFile("<x><NewGameLaunch id='YES'></x>"));
  EXPECT_FALSE(readCampaignFile(std::string(300 << 10, ' ') + "<x/>"));
  // A declared entity is never expanded.
  const auto entity = readCampaignFile(
      "<!DOCTYPE x [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><x><NewGameLaunch id='&e;'/></x>");
  EXPECT_TRUE(!entity || entity->NewGameLaunch.find("root") == std::string::npos);
  EXPECT_EQ(campaignInteger(""), 0);
  EXPECT_EQ(campaignInteger("-3.7"), -3);
  EXPECT_EQ(versionNumber("1.10"), 1.1);
  EXPECT_EQ(versionNumber("1.2.3"), 0);
}

// The rules of showing over days, app starts and remind-laters, one launch a row.
TEST(Campaign, ShowsByDaysStartsAndRemindLaters) {
  Campaign campaign;
  Player& player = campaign.player;
  player.seed({{"LearderValue", 3}});
  campaign.publish("YES", "5", 1, 1);

  // First check: the day clock starts and the package downloads; a check that downloads shows nothing.
  campaign.start();
  EXPECT_FALSE(campaign.shown());
  EXPECT_EQ(campaign.field("PromotionDownloaded"), 1);
  EXPECT_EQ(campaign.field("FullPromotion"), 1);
  EXPECT_EQ(campaign.web.requests(kPackage), 1);
  EXPECT_TRUE(player->field("stvalue").toBool());
  campaign.carryToDisk();

  // Day 1 with 3 completed levels: the version rule shows it; remind-later is offered after the animation.
  campaign.start();
  ASSERT_TRUE(campaign.shown());
  EXPECT_EQ(campaign.field("promoshowed"), 1);
  EXPECT_EQ(player->field("ChangeIdNewCheck").toText(), "5");
  player->wait(2s);
  EXPECT_TRUE(player->shown("remind_mc"));
  EXPECT_FALSE(player->shown("close_mc"));
  player->tap("remind_mc");
  EXPECT_FALSE(campaign.shown());
  EXPECT_EQ(campaign.field("remind_me"), 1);
  EXPECT_TRUE(player->field("remindLater").toBool());
  const std::vector<std::string> reported = campaign.analytics();  // What was sent since the last look.
  EXPECT_THAT(reported, Contains("Mill 1STDAY promotionshow"));
  EXPECT_THAT(reported, Contains("sucess"));
  EXPECT_THAT(reported, Contains("Mill 1STDAY remind_later 1"));
  const int remindedAt = campaign.field("SessionCheckFull");
  campaign.carryToDisk();

  // Day 2, the next start: MaxsessionId 1 makes it wait one more start.
  player.date += kDay;
  campaign.start();
  EXPECT_EQ(campaign.field("SessionNumber"), remindedAt + 1);
  EXPECT_FALSE(campaign.shown());
  campaign.carryToDisk();

  player.date += kDay;
  campaign.start();
  ASSERT_TRUE(campaign.shown());
  EXPECT_THAT(campaign.analytics(), Contains("Mill 2+DAY promotionshow"));
  player->wait(2s);
  player->tap("dont_mc");
  EXPECT_TRUE(player->field("dont_showN").toBool());
  campaign.carryToDisk();

  // Don't-show ends the showings until a campaign id that sorts later; "10" sorts before "5".
  campaign.publish("YES", "10", 1, 0);
  campaign.start();
  EXPECT_FALSE(campaign.shown());
  campaign.publish("YES", "6", 1, 0);
  campaign.carryToDisk();
  campaign.start();
  EXPECT_TRUE(campaign.shown());
  EXPECT_EQ(player->field("ChangeIdNewCheck").toText(), "6");
}

TEST(Campaign, FallsBackOn404AndRefusesAPackageThatReplacesTheGamesClasses) {
  Campaign campaign;
  campaign.web.reply(kPackage, {.status = 404});
  campaign.publish("YES", "1", 2);
  campaign.start();
  EXPECT_EQ(campaign.field("PromotionDownloaded"), 1);
  // The download after the 404, and the icon copies of the two routes of start-up.
  EXPECT_EQ(campaign.web.requests(kPackage), 1);
  EXPECT_EQ(campaign.cloud.requests(kPackage), 3);
  EXPECT_THAT(only(Outgoing::Kind::Analytics, campaign.player->events()), Contains("CLOUD_SERVER"));

  // A package that brings a class of the game is never stored nor shown.
  Package hostile = Package::fromBytes(samplePackage());
  hostile.classes["Newspanel"] =
      Package::fromFile(buildFolder() / "share/nimbovale/host.zip").classes.at("Newspanel");
  campaign.web.reply(kPackage, {.body = hostile.toBytes()});
  campaign.publish("YES", "2", 3);
  campaign.carryToDisk();
  campaign.start();
  EXPECT_EQ(campaign.field("PromotionDownloaded"), 0);
  EXPECT_EQ(campaign.field("FullPromotion"), 2);
}

TEST(Campaign, OurOwnAppIsNeverPromoted) {
  Campaign campaign;
  campaign.player.seed({{"LearderValue", 5}, {"PromotionDownloaded", 1}, {"FullPromotion", 1}});
  campaign.publish("YES", "1", 1, 0, std::string(kMyAirID));
  campaign.start();
  EXPECT_FALSE(campaign.shown());
  EXPECT_EQ(campaign.cloud.requests(kPackage), 0);
  EXPECT_EQ(campaign.player->field("ChangeIdNewCheck").toText(), "");
}

TEST(NewsPanel, StepsThroughTheGamesAndShowsTheNewGame) {
  Campaign campaign;
  Player& player = campaign.player;
  player.seed({{"LearderValue", 3}, {"fpromonews1", 18}, {"fpromonews2", 10}});
  campaign.publish("NO", "1", 0);
  campaign.start();
  player->tap("Titlepanel.newsbtn");
  ASSERT_TRUE(player->shown("Newspanel"));
  EXPECT_FALSE(player->shown("Newspanel.gamebar"));
  EXPECT_TRUE(player->shown("Newspanel.reach"));
  EXPECT_FALSE(player->shown("Newspanel.newupdate"));
  EXPECT_EQ(player->clip("Newspanel.gamebar1.m1")->frame(), 18);

  player->tap("Newspanel.gamebar1.N1");
  player->tap("Newspanel.gamebar1.N1");
  EXPECT_EQ(campaign.field("fpromonews1"), 19);
  EXPECT_TRUE(player->shown("Newspanel.newupdate"));
  EXPECT_EQ(player->clip("Newspanel.newupdate.updatemc")->pose().alpha, 0.3);
  const auto links = only(Outgoing::Kind::Link, player->events());
  EXPECT_THAT(links, Contains("https://store.example/cheesewick-tower"));
  EXPECT_EQ(std::ranges::count(links, "https://store.example/magnet-marsh"), 1);

  EXPECT_EQ(player->clip("Newspanel")->frame(), 1);
  player->tap("Newspanel.gamebar2.N1");
  EXPECT_EQ(campaign.field("fpromonews2"), 11);
  EXPECT_EQ(player->clip("Newspanel")->frame(), 2);
  EXPECT_THAT(only(Outgoing::Kind::Link, player->events()), Contains("https://store.example/fishhook-fjord"));
  player->tap("Newspanel.close_btn");
  EXPECT_FALSE(player->shown("Newspanel"));

  // With a campaign on and its icon loaded, the new-game bar takes the reach box's place.
  campaign.publish("YES", "1", 0);
  campaign.carryToDisk();
  campaign.start();
  EXPECT_TRUE(player->shown("Titlepanel.exm"));
  player->tap("Titlepanel.newsbtn");
  EXPECT_TRUE(player->shown("Newspanel.gamebar"));
  EXPECT_FALSE(player->shown("Newspanel.reach"));
  EXPECT_EQ(player->clip("Newspanel.gamebar.ic")->children().size(), 1U);
  player->events();
  player->tap("Newspanel.gamebar.N1");
  const std::vector<Outgoing> sent = player->events();
  EXPECT_THAT(only(Outgoing::Kind::Link, sent), Contains("https://store.example/mill"));
  EXPECT_THAT(only(Outgoing::Kind::Analytics, sent), Contains("TITLE_MOREGAMESEXIT"));
}

}  // namespace
}  // namespace nimbo::test
