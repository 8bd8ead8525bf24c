/*
 * Checks the title and the menus reached from it: exit and ask panels, settings, mail, privacy
 * notice and languages. A shared fixture seeds the save, goes to the title and discards what the
 * game has sent so far. The tests then tap clips and compare the sounds, links and analytics that
 * go out, along with what is on show. Several return to the title within one test to see that a
 * setting lasts.
 */
#include <gmock/gmock.h>

#include "platform/net/Url.h"
#include "shell/BuildInfo.h"
#include "support/Player.h"

namespace nimbo::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The part that the settings, the mail pop-up and the privacy notice have in common; each adds its
// own subject and body.
const std::string kMailStart =
    "mailto:support@wex.example?cc=studio@wex.example,quality@wex.example,players@wex.example";

class Menus : public testing::Test {
 protected:
  // The keys are seeded before the title opens, and the closing call to events() empties the queue
  // so that a test starts without the sounds of the way in. The loops call this again with other
  // keys on the same player.
  void start(Map keys = {}) {
    player.seed(std::move(keys));
    player.toTitle().events();
  }
  /// What a tap sends out of the game.
  std::vector<std::string> tapFor(Outgoing::Kind kind, std::string_view path) {
    // Empties the queue first, so the result holds nothing from earlier taps or waits.
    player->events();
    player->tap(path);
    return only(kind, player->events());
  }
  std::vector<std::string> soundsOf(std::string_view path) { return tapFor(Outgoing::Kind::Sound, path); }
  std::vector<std::string> linksOf(std::string_view path) { return tapFor(Outgoing::Kind::Link, path); }

  Player player;
};

TEST_F(Menus, TheTitleComesToRest) {
  start();
  player->wait(2s);
  // After two seconds for the title to settle, the stage revision must stay the same for ten more,
  // so an animation that keeps changing the stage fails the test.
  const auto revision = player->game().stage().revision();
  player->wait(10s);
  EXPECT_EQ(player->game().stage().revision(), revision);
}

TEST_F(Menus, TwoQuickTapsOnStartOpenTheMapOnce) {
  start();
  player->tap("start_mc");
  player->tap("start_mc");
  player->wait(1s);
  EXPECT_EQ(player->screen(), "gameselection");
  const auto events = player->events();
  // An assertion rather than an expectation, because events.front() below needs at least one
  // event.
  ASSERT_THAT(only(Outgoing::Kind::Sound, events), ElementsAre("play"));
  EXPECT_EQ(events.front().volume, 2);
}

TEST_F(Menus, TheNewsButtonNeedsThreeCompletedLevels) {
  // The two values on either side of the limit: at 2 both clips stay hidden, at 3 both show.
  for (const int completed : {2, 3}) {
    start({{"LearderValue", completed}});
    EXPECT_EQ(player->shown("newsbtn"), completed == 3);
    EXPECT_EQ(player->shown("new11"), completed == 3);
    EXPECT_FALSE(player->shown("exm"));
  }
}

TEST_F(Menus, MoreGamesOpensOnlyAfterAYes) {
  start();
  player->tap("moreGames");
  // The open question blocks the title behind it; a no must then close it without sending a link.
  EXPECT_FALSE(player->finger().canTouch("start_mc"));
  EXPECT_THAT(linksOf("askpanel.no"), IsEmpty());
  player->tap("moreGames");
  // Drained by hand instead of through linksOf, since the links and the sounds of the same tap are
  // both checked.
  player->events();
  player->tap("askpanel.yes");
  const auto events = player->events();
  EXPECT_THAT(only(Outgoing::Kind::Link, events), ElementsAre("https://store.example/wex"));
  EXPECT_THAT(only(Outgoing::Kind::Sound, events), IsEmpty()) << "a yes plays no click";
  EXPECT_FALSE(player->shown("askpanel"));
}

TEST_F(Menus, TheBackKeyTogglesTheExitPanel) {
  start();
  // Presses the back key and tells whether the exit panel is on show afterwards.
  const auto afterBack = [this] {
    player->back();
    return player->shown("exit_panel");
  };
  EXPECT_TRUE(afterBack());
  EXPECT_FALSE(afterBack());
  EXPECT_TRUE(afterBack());
  player->tap("exit_panel.enter_inside");
  EXPECT_FALSE(player->shown("exit_panel"));

  // The key keeps its own count of presses, apart from the title's button. After the button has
  // shown the panel, the next press leaves it open instead of closing it.
  player->tap("Titlepanel.exitbtn");
  EXPECT_TRUE(afterBack()) << "the key's first press, though the button has shown the panel";
  EXPECT_EQ(player->clip("exit_panel")->frame(), 1);
  // The back key by itself does not end the game; that takes the panel's exit button.
  EXPECT_TRUE(player->running());
  player->tap("exit_panel.exit_btn");
  EXPECT_FALSE(player->running());
}

TEST_F(Menus, TheBackgroundSilencesAndSavesUntilContinue) {
  for (const bool music : {true, false}) {
    start({{"bgsoundon", music}});
    player->background();
    player->foreground();
    // Coming to the foreground is not enough to bring the music back or to free the title; both
    // wait for the continue button.
    EXPECT_THAT(player->music(), IsEmpty());
    EXPECT_EQ(player.saved()["currarr"], 1);
    EXPECT_FALSE(player->finger().canTouch("start_mc"));
    player->tap("popupMc.continu");
    // Continue must respect the switch: one track plays again if music was on, and none if it was
    // off.
    EXPECT_EQ(player->music().size(), music ? 1U : 0U);
    EXPECT_TRUE(player->finger().canTouch("start_mc"));
  }
}

TEST_F(Menus, TheSoundSwitchesActAtOnceAndLast) {
  start();
  EXPECT_THAT(soundsOf("setting_mc"), ElementsAre("clicknew1"));
  EXPECT_THAT(soundsOf("bgsnd_btn"), IsEmpty());
  EXPECT_THAT(player->music(), IsEmpty());
  // Muting still plays its own click, while switching the sound on again below is silent.
  EXPECT_THAT(soundsOf("btnMute"), ElementsAre("clicknew1"));

  // Reopens the settings from the title to see that both switches were kept: the tap makes no
  // sound and both buttons stand at frame 2.
  player.toTitle().tap("setting_mc");
  EXPECT_THAT(only(Outgoing::Kind::Sound, player->events()), IsEmpty());
  EXPECT_EQ(player->clip("btnMute")->frame(), 2);
  EXPECT_EQ(player->clip("bgsnd_btn")->frame(), 2);
  EXPECT_THAT(soundsOf("btnMute"), IsEmpty());
  // Turning the music back on sends the track itself as a sound, with no click.
  EXPECT_THAT(soundsOf("bgsnd_btn"), ElementsAre("Mainsound"));
  EXPECT_THAT(soundsOf("settingPanels.close_btn"), ElementsAre("clicknew1"));
  EXPECT_EQ(player->screen(), "Title");
}

TEST_F(Menus, TheSettingsLeadToTheMaker) {
  start();
  player->tap("setting_mc");
  // The body as plain text, encoded below for the link. The device lines are expected to be blank
  // after their colons.
  const std::string body =
      "Device OS : \nApi : \nDevice Manufacturer : \nDevice Model : \n\nHello WEX,\n\n"
      "Game: Nimbo Vale\nFor Version: " +
      std::string(kVersion) + "\n\nWrite Your Issue : \nFor Level: \nComment : ";
  const std::pair<std::string, std::string> links[] = {
      {"mailwex", kMailStart + "&subject=Regarding%20Issue%2FFeedback&body=" + percentEncoded(body)},
      {"fbwex", "https://community.example/wex"},
      {"instawex", "https://pictures.example/wex"},
      {"tweetwex", "https://news.example/wex"},
      {"watsappwex", "https://chat.example/wex"},
      {"rate_mc", "https://store.example/nimbo-vale"},
  };
  for (const auto& [button, link] : links) EXPECT_THAT(linksOf("settingPanels." + button), ElementsAre(link));
  // Tapped a second time because linksOf kept only the links of the first tap and dropped the
  // analytics.
  EXPECT_THAT(tapFor(Outgoing::Kind::Analytics, "rate_mc"), ElementsAre("RATE"));
  EXPECT_TRUE(exists(player.options.storage / "analytics.jsonl"));
}

TEST_F(Menus, WithoutGameServicesNoButtonOffersThem) {
  const std::vector<std::string> row = {"Achievebtn", "Leadbtn", "earnbtn", "moreGames"};
  // The mean x of the buttons on show. Hidden ones are left out, so a row of three and a row of
  // four can be compared.
  const auto centreOf = [&row](Player& title) {
    double sum = 0;
    int shown = 0;
    for (const auto& button : row) {
      if (!title->shown("Titlepanel." + button)) continue;
      sum += title->clip("Titlepanel." + button)->x();
      ++shown;
    }
    return sum / shown;
  };
  // A second player whose settings keep the game services on, as the measure for the row without
  // them.
  Player withServices("[services]\nadverts = false\npush = false\n");
  withServices.toTitle();
  // If this button were missing here too, both rows would be alike and the comparison would prove
  // nothing.
  ASSERT_TRUE(withServices->shown("Titlepanel.Leadbtn"));

  start();
  EXPECT_FALSE(player->shown("Titlepanel.Leadbtn"));
  EXPECT_DOUBLE_EQ(centreOf(player), centreOf(withServices));
  const Clip& achievements = *player->clip("Titlepanel.Achievebtn");
  const Clip& coins = *player->clip("Titlepanel.earnbtn");
  const Clip& moreGames = *player->clip("Titlepanel.moreGames");
  EXPECT_FALSE(achievements.overlaps(coins));
  // Equal gaps on both sides of the coins button show that the row closed up where the leaderboard
  // button is missing.
  EXPECT_DOUBLE_EQ(moreGames.x() - coins.x(), coins.x() - achievements.x());

  player->tap("setting_mc");
  for (const char* button : {"gplayLogin", "ctxt7", "switchAcc1", "ctxt7a", "LoadcloudSave"}) {
    EXPECT_FALSE(player->shown("settingPanels." + std::string(button))) << button;
  }
  // A return to the title lays its row out the same again.
  player->tap("settingPanels.close_btn");
  EXPECT_FALSE(player->shown("Titlepanel.Leadbtn"));
  EXPECT_DOUBLE_EQ(centreOf(player), centreOf(withServices));
}

TEST_F(Menus, TheMailPopUpStaysOpenAfterALink) {
  start({{"Language", "french"}, {"Langstr", "3"}});
  player->tap("start_mc");
  player->untilScreen("gameselection");
  player->tap("contactbtn");
  EXPECT_THAT(player->text("mailpop.txt"), HasSubstr("Une question"));
  EXPECT_THAT(linksOf("mailpop.via.mailwex"), ElementsAre(HasSubstr(kMailStart + "&subject=concernant")));
  // A link from the pop-up makes no click and leaves it open, which the tap on its close button
  // then relies on.
  EXPECT_THAT(soundsOf("mailpop.via.fbwex"), IsEmpty());
  EXPECT_THAT(soundsOf("mailpop.btnClose"), ElementsAre("clicknew1"));
  EXPECT_FALSE(player->shown("mailpop"));
}

TEST_F(Menus, ThePrivacyNoticeTurnsItsPagesAndAlwaysOpensOnTheFirst) {
  start();
  player->tap("setting_mc");
  // Closes the notice after the page has turned (600ms), during the turn (100ms) and at its very
  // start (0ms). The next opening must show the first page in every case, so a turn cut short may
  // not leave its position behind.
  for (const Millis beforeClosing : {600ms, 100ms, 0ms}) {
    player->tap("pribtn");
    player->wait(1s);
    EXPECT_DOUBLE_EQ(player->clip("privacy.mc")->x(), 219.55);
    EXPECT_FALSE(player->shown("privacy.prev") || player->shown("privacy.langPop"));
    EXPECT_THAT(linksOf("privacy.mc.ct"), ElementsAre(kMailStart + "&subject=&body="));
    player->tap("privacy.nxt");
    player->wait(beforeClosing);
    EXPECT_FALSE(player->shown("privacy.nxt"));
    // The previous button appears when the turn is over, so of the three waits only 600ms is long
    // enough to see it.
    EXPECT_EQ(player->shown("privacy.prev"), beforeClosing > 500ms);
    player->tap("privacy.cls");
  }
  player->tap("pribtn");
  player->tap("privacy.nxt");
  player->untilShown("privacy.prev");
  // One page is 800 wide: 219.55 - 800 = -580.45.
  EXPECT_DOUBLE_EQ(player->clip("privacy.mc")->x(), -580.45);
  player->tap("privacy.prev");
  player->untilShown("privacy.nxt");
  EXPECT_DOUBLE_EQ(player->clip("privacy.mc")->x(), 219.55);
}

TEST_F(Menus, ALanguageChangeReachesEveryPopUpAndTheMail) {
  start();
  player->tap("setting_mc");
  player->tap("LangBtn");
  EXPECT_THAT(soundsOf("LanguagePanel.l4"), IsEmpty());
  // The panel's own label changes at the tap, before it is closed.
  EXPECT_EQ(player->text("LanguagePanel.lang_btn"), "Sprache");
  player->tap("LanguagePanel.close_btn");
  EXPECT_EQ(player->screen(), "Title") << "the first time";

  int localised = 0;
  // Goes through hidden clips as well, because a pop-up that is closed now must already have its
  // German texts when it opens.
  const std::function<void(const Clip&)> expectGerman = [&](const Clip& clip) {
    if (clip.language() != nullptr) {
      ++localised;
      EXPECT_EQ(clip.language()->id, "german") << clip.name() << ": " << clip.text();
    }
    for (const ClipPtr& child : clip.children()) expectGerman(*child);
  };
  expectGerman(player->game().stage().root());
  for (const char* popUp :
       {"exit_panel", "askpanel", "rewardpanel", "mcGiftNotFound", "adspanel", "mailpop", "contactPage",
        "privacy", "popupMc", "loginpopup", "Newspanel", "updatepanel", "rewardPanel", "internetPopup"}) {
    ASSERT_NE(player->clip(popUp), nullptr) << popUp;
    // Counted afresh for each pop-up, so one without any localised text fails instead of passing
    // with nothing checked.
    localised = 0;
    expectGerman(*player->clip(popUp));
    EXPECT_GT(localised, 0) << popUp << " stands on the stage with its texts";
  }
  // Opens the exit panel to read its text; the second press closes it again so that the settings
  // button can be reached.
  player->back();
  EXPECT_EQ(player->text("exit_panel.txt"), "Spiel beenden?");
  player->back();
  player->tap("setting_mc");
  // Subject, greeting and device lines must all be translated, and letters outside ASCII go into
  // the link as UTF-8 bytes: %C3%A4 is ä.
  EXPECT_THAT(linksOf("settingPanels.mailwex"),
              ElementsAre(testing::AllOf(HasSubstr("&subject=in%20Bezug%20auf%20Problem%20oder%20Feedback&"),
                                         HasSubstr("%0AHallo%20WEX%2C%0A"), HasSubstr("Ger%C3%A4temodell"))));

  player.toTitle().tap("setting_mc");
  player->tap("LangBtn");
  EXPECT_EQ(player->clip("LanguagePanel.l4")->frame(), 2);
  player->tap("LanguagePanel.l22");
  player->tap("LanguagePanel.close_btn");
  // From the second change on, closing the languages leads back to the settings; the first one led
  // to the title.
  EXPECT_EQ(player->screen(), "settingpanel");
  EXPECT_EQ(player.saved()["Language"], "Hindi");
}

}  // namespace
}  // namespace nimbo::test
