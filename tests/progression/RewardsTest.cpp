/*
 * Tests what follows a completed level: the rating question, the progress reward and the gift box
 * of the title screen. The fixture builds the shell on a headless device, so a test sets the saved
 * level, calls the prompt or the reward directly, taps, and then reads panels, saved values and
 * outgoing requests. The scheduler has to be run by hand for timed effects to happen. The journey
 * tests start a whole Player instead and reach the same panels by playing.
 */
#include <gmock/gmock.h>

#include "app/ShellParts.h"
#include "progression/RatingPrompt.h"
#include "progression/economy/ProgressReward.h"
#include "support/Player.h"

namespace nimbo::test {
namespace {

using testing::ElementsAre;

/// The shell on its title screen with the prompts and rewards that follow a completed level.
class AfterALevel : public testing::Test {
 protected:
  // The members are already built when this body runs. Start-up requests are cleared and the
  // analytics handler is connected last, so a test sees just what it causes itself.
  AfterALevel() {
    installation.seed();
    shell.host.show(Screen::Splash);
    device.scheduler().runUntil(10s);
    device.outgoing.clear();
    shell.analytics.sent.connect([this](const AnalyticsEvent& event) { events.push_back(event); });
  }

  void complete(int level) {
    shell.save.ssst.set(level);
    rating.RateStrategy(level);
  }
  bool asks() const { return shell.host.at("FeedPanel").shown(); }
  // Empties the whole list, not just the kind asked for. A second call therefore counts from the
  // first one on, and requests of another kind are gone as well.
  std::vector<Outgoing> sent(Outgoing::Kind kind) {
    std::vector<Outgoing> found;
    std::ranges::copy_if(device.outgoing, std::back_inserter(found),
                         [&](const auto& out) { return out.kind == kind; });
    device.outgoing.clear();
    return found;
  }

  // Declaration order matters: the shell takes the installation and the device, and the members
  // below it take parts of the shell. Destruction runs the other way, so the event list outlives
  // the shell whose handler fills it.
  std::vector<AnalyticsEvent> events;
  Player installation;
  HeadlessDevice device{0ms};
  ShellParts shell{installation.options, device};
  Finger finger{shell.stage};
  Wallet wallet{shell.save};
  RatingPrompt rating{shell.host,  shell.save,          shell.sounds,
                      shell.links, shell.contactPanels, shell.analytics};
  ProgressReward reward{shell.host, shell.save, shell.sounds, wallet};
};

TEST_F(AfterALevel, TheRatingQuestionComesAfterEveryFifthLevelUntilItIsAnsweredTowardsRating) {
  for (const int level : {4, 6, 99, 1}) {
    complete(level);
    EXPECT_FALSE(asks()) << level;
  }
  for (const int level : {5, 50, 100}) {
    complete(level);
    EXPECT_TRUE(asks()) << level;
    finger.tap("FeedPanel.latr_btn");
    EXPECT_FALSE(asks());
    EXPECT_TRUE(shell.host.at("contactPage").shown());
    // Hidden again so that the next round cannot pass on a page left open by this one.
    shell.host.at("contactPage").hide();
  }
  EXPECT_EQ(installation.saved().at("starRating"), 0);
  EXPECT_FALSE(shell.save.Rating_already());

  complete(15);
  finger.tap("FeedPanel.email_btn");
  EXPECT_TRUE(shell.host.at("RatePanel").shown());
  EXPECT_EQ(installation.saved().at("Rating_already"), true);
  finger.tap("RatePanel.closeBtn");
  EXPECT_FALSE(shell.host.at("RatePanel").shown());
  complete(20);
  EXPECT_FALSE(asks());
  EXPECT_TRUE(sent(Outgoing::Kind::Link).empty());
}

TEST_F(AfterALevel, TheRateButtonNamesTheLevelAndOpensTheStore) {
  complete(20);
  finger.tap("FeedPanel.email_btn");
  // Called for its side effect: it empties the list, so the count below belongs to the store tap
  // alone.
  sent(Outgoing::Kind::Link);
  finger.tap("RatePanel.loginBtn");
  EXPECT_EQ(shell.save.Rate_Now(), true);
  EXPECT_FALSE(shell.host.at("RatePanel").shown());
  EXPECT_EQ(sent(Outgoing::Kind::Link).size(), 1U);
  // Called without the panel, it opens the store too but logs a fixed item instead of the level.
  rating.rateusFun();
  EXPECT_EQ(sent(Outgoing::Kind::Link).size(), 1U);
  EXPECT_THAT(events, ElementsAre(AnalyticsEvent{"RATE", {{"item_id", "RatePop_in_L20"}}},
                                  AnalyticsEvent{"RATE", {{"item_id", "Setting_Level"}}}));
}

TEST_F(AfterALevel, TheProgressRewardIsATenthOfTheCoinsSpentAndAtLeastOne) {
  // The fraction is dropped, so 25 pays 2 and 105 pays 10, while 0 and 9 are raised to 1. Nothing
  // is claimed in between, which keeps every level open to another offer.
  for (const auto& [spent, coins] : {std::pair{0, 1}, {9, 1}, {10, 1}, {20, 2}, {25, 2}, {105, 10}}) {
    for (const int level : {5, 6, 30, 99, 100}) {
      shell.save.ssst.set(level);
      reward.Progress_Reward(spent);
      EXPECT_EQ(shell.host.at("Reward_Panel.r1").text(), "+" + std::to_string(coins))
          << spent << " " << level;
    }
  }
}

TEST_F(AfterALevel, EachLevelsProgressRewardIsPaidOnceARunAndWhatIsShownIsSaved) {
  shell.save.ssst.set(7);
  reward.Progress_Reward(42);
  finger.tap("Reward_Panel.claim");
  finger.tap("Reward_Panel.claim");
  device.scheduler().runUntil(device.scheduler().now() + 400ms);
  EXPECT_FALSE(shell.host.at("Reward_Panel").shown());
  // 42 spent pays 4, on top of the 10 coins held before.
  EXPECT_EQ(installation.saved().at("totalCoins"), 14) << "a second tap pays nothing";
  EXPECT_THAT(*installation.saved().at("Arr_levelReward").list(), ElementsAre(7));

  reward.Progress_Reward(42);
  EXPECT_FALSE(shell.host.at("Reward_Panel").shown()) << "claimed in this run";
  shell.save.ssst.set(8);
  reward.Progress_Reward(0);
  EXPECT_TRUE(shell.host.at("Reward_Panel").shown());
  shell.host.show(Screen::Achieve);
  shell.host.show(Screen::Title);
  EXPECT_FALSE(shell.host.at("Reward_Panel").shown()) << "the title screen puts an unclaimed one away";
  reward.Progress_Reward(0);
  EXPECT_TRUE(shell.host.at("Reward_Panel").shown()) << "and it comes again";
}

TEST(ProgressRewardJourney, AClaimedRewardIsOfferedAgainAfterARestart) {
  Player player(kNoServices);
  // Level 1 is already in the saved list of paid levels, yet it is offered again, so that list
  // does not block an offer after a restart. The 30 stands at index 1, for level 1, and gives 3.
  player.seed({{"Arr_levelReward", makeList({1})}, {"SpentCount", makeList({0, 30})}});
  player.toTitle();
  player.startLevel(1);
  player->solve();
  player->wait(1s);
  EXPECT_EQ(player->text("Reward_Panel.r1"), "+3");
  player->tap("Reward_Panel.claim");
  EXPECT_EQ(player->text("mcGameCong.txtCoins"), "13");
  EXPECT_EQ(player.saved().at("totalCoins"), 13);
}

TEST(DailyGiftJourney, NamesTheNextGiftWhichNeverBecomesDue) {
  for (const auto& [stance, coins] : {std::pair{0, "3"}, {2, "5"}, {9, "5"}}) {
    Player player;
    player.seed({{"RewardStance", stance}});
    player.toTitle();
    EXPECT_EQ(player->text("Titlepanel.mcGiftBox.Nxt_Reward_txt"), coins) << stance;
    EXPECT_FALSE(player->shown("Titlepanel.bonus"));
  }

  Player player;
  player.seed({{"isGiftBoxAvaiable", true}});
  player.toTitle().tap("earnbtn");
  // Drains the earlier events, so the sound found below comes from the bonus tap.
  player->events();
  player->tap("shop.bonus");
  EXPECT_THAT(only(Outgoing::Kind::Sound, player->events()), ElementsAre("clicknew1"));
  EXPECT_FALSE(player->shown("mcGiftNotFound"));
}

}  // namespace
}  // namespace nimbo::test
