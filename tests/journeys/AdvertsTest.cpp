/*
 * Plays the game through its adverts and consent form, and checks what the player sees, hears and
 * is paid, and what is reported. Some tests use a plain Player, whose adverts are tapped like
 * other clips. Others use ScriptedPlayer, where the test plays the services itself: the game's
 * requests are merely noted, and the test sends the answers by calling the callbacks. There the
 * consent update has to be answered before adverts load, and arrive(), loadFailed(), shown() or
 * dismissed() then drive the game on.
 */
#include <gmock/gmock.h>

#include "services/adverts/AdvertService.h"
#include "support/Player.h"

namespace nimbo::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

const std::string kAdvertsOnly = "[services]\ngame_services = false\npush = false\n";

// Events are handed over once: a call takes what has gathered since the last one, which is why
// tests call events() on its own to drop what came before.
std::vector<std::string> analytics(Driver& game) { return only(Outgoing::Kind::Analytics, game.events()); }

/// An advert whose events the test sends by hand.
struct ScriptedAdvert : Advert {
  void load() override { ++loads; }
  bool isLoaded() const override { return ready; }
  void show() override {
    // One arrival is good for one showing; the next needs another arrive().
    ready = false;
    ++shows;
  }
  void arrive() {
    // Set before the callback, since a waiting game shows the advert from inside loaded() and
    // show() then clears the flag. Setting it afterwards would leave an advert that has been shown
    // marked as ready.
    ready = true;
    loaded();
  }

  bool ready = false;
  int loads = 0;
  int shows = 0;
};

struct ScriptedAdverts : AdvertService {
  // The same object serves whatever name is asked for, so a test can hold one reference to it
  // throughout.
  Advert& interstitial(const std::string&) override { return beforeLevel; }
  Advert& rewardedVideo(const std::string&) override { return video; }
  void setMuted(bool on) override { muted = on; }

  ScriptedAdvert beforeLevel;
  ScriptedAdvert video;
  bool muted = false;
};

// Keeps the game's callbacks instead of answering them, so the test decides when and how an answer
// comes. A callback is empty until the game has asked, and calling an empty std::function throws
// std::bad_function_call.
struct ScriptedConsent : ConsentService {
  void requestUpdate(Answer answer) override { update = std::move(answer); }
  ConsentStatus status() const override { return given; }
  bool isFormAvailable() const override { return hasForm; }
  void loadForm(Answer answer) override { formLoad = std::move(answer); }
  void showForm(std::function<void()> dismissed) override { dismiss = std::move(dismissed); }

  // With these defaults update(true) alone gets the adverts loading, as many tests below assume.
  ConsentStatus given = ConsentStatus::Obtained;
  bool hasForm = true;
  Answer update;
  Answer formLoad;
  std::function<void()> dismiss;
};

/// A player at the title screen of a game whose advert and consent services the test plays.
struct ScriptedPlayer : Player {
  ScriptedPlayer() : Player(kAdvertsOnly) {
    // The services go into the options before toTitle(), so that the game starts with them. The
    // test keeps its own shared pointers and can read the counts at any time.
    options.adverts = adverts;
    options.consent = consent;
    toTitle();
  }

  std::shared_ptr<ScriptedAdverts> adverts = std::make_shared<ScriptedAdverts>();
  std::shared_ptr<ScriptedConsent> consent = std::make_shared<ScriptedConsent>();
};

TEST(Consent, IsAskedOnANewInstallAndThenRemembered) {
  Player player(kAdvertsOnly);
  player.toTitle().untilShown("consentForm");
  EXPECT_THAT(analytics(*player), IsEmpty());
  // The form blocks the title screen, so the start button cannot be tapped until the form is
  // answered.
  EXPECT_THROW(player->tap("start_mc"), DriveError);
  // Declining lets the adverts go on as well: the first interstitial is requested after this
  // answer.
  player->tap("consentForm.decline");
  EXPECT_THAT(analytics(*player), ElementsAre("INTERSTITIAL_AD-REQUEST"));

  player.toTitle().wait(1s);
  EXPECT_FALSE(player->shown("consentForm"));
  EXPECT_EQ(player->field("consent_showed"), Value(true));
}

TEST(Consent, DecidesWhetherAdvertsAreSetUp) {
  struct Case {
    bool updated;
    ConsentStatus status;
    bool hasForm, formLoads, setUp, consentShowed;
  };
  // Of the six rows only the fifth leaves adverts off: a form is required and available but does
  // not load. A failed update with consent already obtained still sets them up (first row), and so
  // does a required form that is not available (fourth). consent_showed becomes true in the second
  // and the last row only.
  for (const Case& c : {Case{false, ConsentStatus::Obtained, true, true, true, false},
                        {true, ConsentStatus::Obtained, true, true, true, true},
                        {true, ConsentStatus::NotRequired, true, true, true, false},
                        {true, ConsentStatus::Required, false, true, true, false},
                        {true, ConsentStatus::Required, true, false, false, false},
                        {true, ConsentStatus::Required, true, true, true, true}}) {
    ScriptedPlayer player;
    ScriptedConsent& consent = *player.consent;
    consent.given = c.status;
    consent.hasForm = c.hasForm;
    // An answer may make the game ask for the next step, so the order is update, form load,
    // dismissal. The checks skip a step that the game has not asked for.
    consent.update(c.updated);
    if (consent.formLoad) consent.formLoad(c.formLoads);
    if (consent.dismiss) consent.dismiss();
    EXPECT_EQ(player.adverts->beforeLevel.loads, c.setUp ? 1 : 0);
    EXPECT_EQ(player->field("consent_showed"), Value(c.consentShowed));
  }
}

TEST(Interstitial, EveryOutcomeLeadsToExactlyOneLoad) {
  using Outcome = std::function<void(ScriptedAdvert&)>;
  const Outcome watched = [](ScriptedAdvert& advert) {
    advert.shown();
    advert.dismissed();
  };
  // The flag tells whether the advert is loaded before the level is chosen. If so, choosing the
  // level shows it; if not, the game waits until the outcome brings an arrival or a failure.
  const std::tuple<const char*, bool, Outcome> cases[] = {
      {"dismissed", true, watched},
      {"failed to show", true, [](ScriptedAdvert& advert) { advert.showFailed(); }},
      {"failed to load", false, [](ScriptedAdvert& advert) { advert.loadFailed(); }},
      {"loaded late", false,
       [&](ScriptedAdvert& advert) {
         advert.arrive();
         watched(advert);
       }},
      {"dismissed, and the next one fails to load", true, [&](ScriptedAdvert& advert) {
         watched(advert);
         advert.loadFailed();
       }}};
  for (const auto& [name, preloaded, outcome] : cases) {
    SCOPED_TRACE(name);
    ScriptedPlayer player;
    player.consent->update(true);
    ScriptedAdvert& advert = player.adverts->beforeLevel;
    if (preloaded) advert.arrive();
    player.chooseLevel(1);
    // Time alone must not start the level, whether the advert is on show or still awaited.
    player->wait(5s);
    EXPECT_EQ(advert.shows, preloaded ? 1 : 0);
    EXPECT_FALSE(player->scene());

    outcome(advert);
    player->wait(5s);
    // One more failure comes after the level has been started and must not start it again. The
    // count below covers the events since the game began, so a second LEVEL_START at either point
    // would show.
    advert.loadFailed();
    player->wait(5s);
    EXPECT_EQ(std::ranges::count(analytics(*player), "LEVEL_START"), 1);
    EXPECT_FALSE(player->shown("popupMc"));
    EXPECT_THAT(player->music(), ElementsAre("soundBg"));
  }
}

TEST(Interstitial, IsAskedForOnlyAfterConsentAndEndsItsWaitWhenThePlayerGoesHome) {
  ScriptedPlayer player;
  ScriptedAdvert& advert = player.adverts->beforeLevel;
  player.consent->given = ConsentStatus::NotRequired;
  player.consent->update(true);
  // Drops the events of the start, so that the list below holds just what choosing the level
  // causes.
  player->events();
  player.chooseLevel(1);
  player->untilScene("zoom41");
  EXPECT_THAT(analytics(*player), ElementsAre("LEVEL_START")) << "no consent: the level loads at once";
  EXPECT_EQ(advert.loads, 1);

  ScriptedPlayer consented;
  ScriptedAdvert& late = consented.adverts->beforeLevel;
  consented.consent->update(true);
  consented->events();
  consented.chooseLevel(1);
  consented->wait(2s);
  consented->tap("homebtn");
  consented->untilScreen("gameselection");
  // The player is back on the map, so this failure is still reported but no LEVEL_START may follow
  // it.
  late.loadFailed();
  consented->wait(5s);
  EXPECT_THAT(analytics(*consented), ElementsAre("INTERSTITIAL_AD-REQUEST", "INTERSTITIAL_AD-FAIL"));
  EXPECT_EQ(consented->screen(), "gameselection");
  late.arrive();
  EXPECT_EQ(late.shows, 1) << "the wait that the failure left open shows the next advert at once";
}

TEST(Interstitial, HomeWhileTheBarRunsAfterItStopsTheBarAndLoadsNothing) {
  ScriptedPlayer player;
  player.consent->update(true);
  player.chooseLevel(1);
  player->wait(2s);
  player->events();
  player.adverts->beforeLevel.loadFailed();
  ASSERT_TRUE(player->shown("LoaderBar"));
  // Near its end, so that the level would load before the map comes unless the bar stops.
  const Clip* bar = player->clip("LoaderBar");
  // A bar of 40 frames, for instance, is caught at frame 37 or later.
  player->until([&] { return bar->frame() >= bar->length() - 3; }, "the end of the bar");
  EXPECT_LT(bar->frame(), bar->length()) << "the bar of the level that travels with the game runs";

  player->tap("homebtn");
  // Going home rewinds the bar. The three seconds that follow would be enough for a bar that still
  // ran on to finish and start the level.
  EXPECT_EQ(bar->frame(), 1);
  player->wait(3s);
  EXPECT_EQ(player->screen(), "gameselection");
  EXPECT_FALSE(player->scene());
  EXPECT_THAT(analytics(*player), Not(Contains("LEVEL_START")));
}

TEST(Interstitial, StaysUntilItIsClosed) {
  Player player(kAdvertsOnly);
  player.toTitle().tap("consentForm.accept");
  player.chooseLevel(1);
  // The advert has no time limit: a minute passes and the level still waits for the tap.
  player->wait(60s);
  EXPECT_FALSE(player->scene());
  player->tap("advert.close");
  player->untilScene("zoom41");
}

TEST(Adverts, TheBackKeyClosesAnAdvertButNotTheConsentForm) {
  Player player(kAdvertsOnly);
  player.toTitle().untilShown("consentForm");
  // The key does nothing here: it neither closes the form nor opens the exit panel.
  player->back();
  EXPECT_TRUE(player->shown("consentForm"));
  EXPECT_FALSE(player->shown("exit_panel"));
  player->tap("consentForm.accept");

  player.chooseLevel(1);
  player->untilShown("advert");
  player->back();
  EXPECT_FALSE(player->shown("advert"));
  player->untilScene("zoom41");
  EXPECT_FALSE(player->shown("exit_panel"));
  player->back();
  EXPECT_TRUE(player->shown("exit_panel")) << "with no advert the key is the game's again";
}

TEST(RewardedVideo, PaysOnlyWhenItsCountdownRunsOut) {
  Player player(kAdvertsOnly);
  player.toTitle().tap("consentForm.accept");
  player->tap("earnbtn");
  // The cases share one player, so the coins add up from 10: 4.9 seconds pay nothing, 5 seconds
  // pay one coin, and a whole minute pays one as well, not one for every five seconds.
  for (const auto& [watched, coins] : {std::pair{4900ms, 10}, {5000ms, 11}, {60000ms, 12}}) {
    player->tap("shop.cp1");
    player->untilShown("advert");
    player->wait(watched);
    player->tap("advert.close");
    // An advert closed early must not pay later either, so the clock runs well past the five
    // seconds before the balance is read.
    player->wait(10s);
    EXPECT_EQ(player->text("shop.cointxt"), std::to_string(coins));
    EXPECT_EQ(player.saved()["totalCoins"], Value(coins));
    EXPECT_THAT(player->music(), ElementsAre("Mainsound"));
  }
}

TEST(RewardedVideo, CountsDownAndPaysWhileTheLevelBeneathIsPaused) {
  Player player(kAdvertsOnly);
  player.seed({{"Tutvar", true}});
  player.toTitle().tap("consentForm.accept");
  player.startLevel(1);
  while (player->shown("skipbtn")) player->tap("skipbtn");
  player->tap("mcGamePlayUI.coinT");
  player->tap("shop.cp1");
  player->untilShown("advert");
  EXPECT_TRUE(player->shown("popupMc"));
  const std::string time = player->text("mcGamePlayUI.timeText");
  // Exactly the five seconds of the countdown, so the reward is in while the advert is still open.
  player->wait(5s);
  EXPECT_EQ(player->clip("advert.reward")->frame(), 3) << "paid";
  EXPECT_EQ(player->text("mcGamePlayUI.timeText"), time) << "the level's clock stood still";
  player->tap("advert.close");
  EXPECT_FALSE(player->shown("popupMc"));
  EXPECT_EQ(player->text("mcGamePlayUI.coinT"), "11");
  EXPECT_EQ(player.saved().at("totalCoins"), 11);
}

TEST(RewardedVideo, PaysAKeyOnTheKeysPage) {
  Player player(kAdvertsOnly);
  player.seed({{"random_reward", false}});
  player.toTitle().tap("consentForm.accept");
  player->tap("earnbtn");
  player->tap("shop.key");
  // The same button pays in keys while the keys page is open, so the coins stay at 10.
  player->tap("shop.cp1");
  player->wait(6s);
  player->tap("advert.close");
  EXPECT_EQ(player->text("shop.keybox.cointxt"), "3");
  EXPECT_EQ(player.saved()["NewTotalKeyCount"], Value(3));
  EXPECT_EQ(player.saved()["totalCoins"], Value(10));
}

TEST(RewardedVideo, ReportsWhereItWasAskedForAndWhereItOpened) {
  ScriptedPlayer player;
  player.consent->update(true);
  ScriptedAdvert& video = player.adverts->video;
  player->tap("earnbtn");
  player->events();
  player->tap("shop.cp1");
  player->wait(100ms);
  video.arrive();
  ASSERT_EQ(video.shows, 1) << "a video asked for before it loaded shows once it has";
  video.shown();
  video.rewarded();
  video.dismissed();
  player->wait(1s);
  std::vector<std::pair<std::string, std::map<std::string, std::string>>> sent;
  // The helper only() hands back texts alone, so the parameters are gathered by hand here.
  for (const Outgoing& event : player->events()) {
    if (event.kind == Outgoing::Kind::Analytics) sent.emplace_back(event.text, event.params);
  }
  using Params = std::map<std::string, std::string>;
  EXPECT_THAT(sent, ElementsAre(std::pair{"REW_AD_CLICK", Params{{"item_id", "Shop_MC"}}},
                                std::pair{"REWARDED_AD_OPEN", Params{{"item_id", "NoCoin_Shop"},
                                                                     {"content_type", "REWARD_AD_OPEN"}}}));
  EXPECT_EQ(player->text("shop.cointxt"), "11");
  EXPECT_EQ(player.saved()["totalCoins"], Value(11));
  EXPECT_EQ(video.loads, 3) << "the first, the one asked for and the next after the dismissal";
}

TEST(RewardedVideo, ThatFailsToLoadSaysSoOnceAndOffersTheConsentForm) {
  ScriptedPlayer player;
  player.consent->update(true);
  ScriptedAdvert& video = player.adverts->video;
  // Nobody has asked for a video yet, so this failure stays silent; the one after the tap on
  // shop.cp1 opens the panel.
  video.loadFailed();
  EXPECT_FALSE(player->shown("adspanel"));

  player->tap("earnbtn");
  player->tap("shop.cp1");
  player->wait(100ms);
  video.loadFailed();
  player->tap("adspanel.test_btn");
  player.consent->formLoad(false);
  EXPECT_TRUE(player->shown("consentrtpopup"));
  player->wait(4s);
  player->tap("adspanel.test_btn");
  player.consent->formLoad(true);
  player.consent->dismiss();
  // A further failure brings no second panel, and showing the consent form again has not loaded
  // the interstitial a second time.
  video.loadFailed();
  EXPECT_FALSE(player->shown("adspanel"));
  EXPECT_EQ(player.adverts->beforeLevel.loads, 1);

  // The tap on shop.cp1 is still waiting after these failures, so a late arrival shows the video.
  video.arrive();
  EXPECT_EQ(video.shows, 1);
}

TEST(CoinShop, SaysWhenThereIsNoVideoAndNoGift) {
  // Without the advert settings there is no video to offer: the shop hides its key button, the
  // other buttons answer with a panel, and the coins stay at 10.
  Player player;
  player.toTitle().tap("earnbtn");
  EXPECT_FALSE(player->shown("shop.key"));
  player->tap("shop.cp1");
  player->untilShown("adspanel");
  player->tap("adspanel.btnClose");
  player->tap("shop.bonus");
  player->tap("mcGiftNotFound.btnClose");
  player->tap("shop.closebtn");
  EXPECT_TRUE(player->shown("versiontxt"));
  EXPECT_EQ(player->field("totalCoins"), Value(10));
}

TEST(Adverts, FollowTheMusicSwitch) {
  ScriptedPlayer player;
  player->tap("setting_mc");
  player->tap("bgsnd_btn");
  // The flag starts as false, so true here shows that the switch reached the service.
  EXPECT_TRUE(player.adverts->muted);
  player->tap("bgsnd_btn");
  EXPECT_FALSE(player.adverts->muted);
}

}  // namespace
}  // namespace nimbo::test
