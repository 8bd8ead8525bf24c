/*
 * Chooses languages by touch, on the privacy notice and on the language screen, and checks the
 * marked button, the save and the texts on show. A choice is kept in two fields: Language holds an
 * id such as "german" and Langstr the button's number as text, such as "4". The language screen
 * takes its mark mainly from Langstr, so a language can be in effect without counting as chosen.
 * player.saved() reads what is on disk and player->field() what the running game holds, and the
 * tests compare the two on purpose.
 */
#include <gmock/gmock.h>

#include "platform/net/Url.h"
#include "support/Player.h"

namespace nimbo::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The numbers of the marked buttons among `l1` to `l25` below `panel`.
std::vector<int> marked(Driver& driver, const std::string& panel) {
  // Frame 2 is the marked look. All marked numbers are collected, not just the first, so that
  // ElementsAre(22) also proves no other button is still marked. Every one of the 25 clips must
  // exist.
  std::vector<int> numbers;
  for (int number = 1; number <= 25; ++number) {
    if (driver.clip(panel + ".l" + std::to_string(number))->frame() == 2) numbers.push_back(number);
  }
  return numbers;
}

TEST(Languages, ConfirmingTheNoticeWithoutAChoiceKeepsEnglishUnchosen) {
  Player player;
  player.launch().untilShown("privacy.langPop");
  player->tap("langPop.cls");
  const Millis confirmed = player->now();
  EXPECT_FALSE(player->shown("privacy"));
  EXPECT_EQ(player.saved()["ReadPrivacy"], true);
  // English is in effect without being written: both keys stay out of the save, while the running
  // game reports "english" and an empty Langstr.
  EXPECT_FALSE(player.saved().contains("Language") || player.saved().contains("Langstr"));
  player->untilScreen("purchase");
  // The comparison is exact, so any change to the delay between the confirming tap and the
  // purchase screen shows up here.
  EXPECT_EQ(player->now() - confirmed, 200ms);
  player->untilScreen("Title");
  EXPECT_EQ(player->field("Language"), "english");
  EXPECT_EQ(player->field("Langstr"), "");
  EXPECT_EQ(player->text("start_mc"), "Play");

  player->tap("setting_mc");
  player->tap("LangBtn");
  EXPECT_THAT(marked(*player, "LanguagePanel"), ElementsAre(1));
}

TEST(Languages, TheNoticeMarksEnglishWhateverIsSavedAndOneTapSavesAtOnce) {
  Player player;
  // ReadPrivacy is false so that the notice appears although a language is already saved. German
  // stays in effect, as the "Weiter" button shows, yet the mark sits on button 1.
  player.seed({{"ReadPrivacy", false}, {"Language", "german"}, {"Langstr", "4"}});
  player.launch().untilShown("privacy.langPop");
  EXPECT_THAT(marked(*player, "privacy.langPop"), ElementsAre(1));
  EXPECT_EQ(player->field("Language"), "german");
  EXPECT_EQ(player->text("langPop.cls"), "Weiter");

  // The second round taps the button that is already marked: it must sound and save again and
  // leave the mark in place. Reading the events first keeps one round's sound out of the next.
  for (const int repeat : {0, 1}) {
    player->events();
    player->tap("langPop.l22");
    EXPECT_THAT(only(Outgoing::Kind::Sound, player->events()), ElementsAre("clicknew1")) << repeat;
    EXPECT_THAT(marked(*player, "privacy.langPop"), ElementsAre(22));
    EXPECT_EQ(player.saved()["Language"], "Hindi");
    EXPECT_EQ(player.saved()["Langstr"], "22");
  }
  EXPECT_EQ(player->text("langPop.lang_btn"), "अपनी भाषा चुनो");
  player->tap("langPop.cls");
  player->untilScreen("Title");
  EXPECT_THAT(only(Outgoing::Kind::Analytics, player->events()), IsEmpty()) << "a language is not reported";

  player->tap("setting_mc");
  player->tap("LangBtn");
  EXPECT_THAT(marked(*player, "LanguagePanel"), ElementsAre(22));
  player->tap("LanguagePanel.l24");
  player->tap("LanguagePanel.l24");
  EXPECT_THAT(marked(*player, "LanguagePanel"), ElementsAre(24));
  EXPECT_EQ(player.saved()["Language"], "thai");
  player->tap("LanguagePanel.close_btn");
  EXPECT_EQ(player->screen(), "Title");

  // Launching again starts from the save, so the notice staying away and Thai on the title prove
  // that both choices reached the disk.
  player.launch().untilScreen("Title");
  EXPECT_FALSE(player->shown("privacy"));
  EXPECT_EQ(player->clip("start_mc")->language()->id, "thai");
  player->tap("setting_mc");
  player->tap("LangBtn");
  player->tap("LanguagePanel.close_btn");
  EXPECT_EQ(player->screen(), "settingpanel") << "across a restart, only the first close leads to the title";
}

TEST(Languages, EachButtonSavesItsLanguageUnderItsPosition) {
  // Button n belongs to ids[n - 1], so button 22 is ids[21], "Hindi". These are the exact strings
  // written to the save, capitals included, so neither order nor spelling can change without
  // breaking what is already saved.
  const char* const ids[] = {"english",  "arabic",   "french",     "german",     "greek",
                             "italian",  "polish",   "portuguese", "russian",    "turkish",
                             "chineses", "chineseT", "danish",     "japanese",   "korean",
                             "malay",    "spanish",  "swedish",    "vietnamese", "dutch",
                             "czech",    "Hindi",    "indonesia",  "thai",       "hungarian"};
  Player player;
  player.seed();
  player.toTitle().tap("setting_mc");
  player->tap("LangBtn");
  for (int number = 1; number <= 25; ++number) {
    player->tap("LanguagePanel.l" + std::to_string(number));
    EXPECT_EQ(player.saved()["Language"], ids[number - 1]);
    EXPECT_EQ(player.saved()["Langstr"], std::to_string(number));
    EXPECT_EQ(player->clip("LanguagePanel.lang_btn")->language()->id, ids[number - 1]);
  }
}

TEST(Languages, TheLanguageScreenMarksTheChosenNumber) {
  struct Case {
    Map seed;
    int marked;
  };
  // All three cases save German, which is button 4, so Langstr alone makes the difference. Without
  // it the mark falls to 1; with the unreadable "four" the place of the language is used, which
  // gives 4 again.
  const Case cases[] = {
      {{{"Language", "german"}}, 1},  // never chosen
      {{{"Language", "german"}, {"Langstr", "4"}}, 4},
      {{{"Language", "german"}, {"Langstr", "four"}}, 4},  // no number: the language on show
  };
  for (const Case& each : cases) {
    Player player;
    player.seed(each.seed);
    player.toTitle().tap("setting_mc");
    player->tap("LangBtn");
    EXPECT_THAT(marked(*player, "LanguagePanel"), ElementsAre(each.marked));
  }
}

TEST(Languages, TheMailAndThePrivacyViewerFollowTheLanguageScreen) {
  Player player;
  player.seed();
  player.toTitle().tap("setting_mc");
  player->tap("LangBtn");
  player->tap("LanguagePanel.l14");
  player->tap("LanguagePanel.close_btn");
  player->untilScreen("Title");

  player->tap("setting_mc");
  // Taken after the language has been saved and before the viewer opens, so the comparison below
  // covers the viewer alone.
  const Map before = player.saved();
  player->tap("pribtn");
  std::vector<std::string> languages;
  // The lambda calls itself for the children, so it needs a named std::function that it can
  // capture by reference; auto would not compile here.
  const std::function<void(const Clip&)> collect = [&](const Clip& clip) {
    if (clip.language() != nullptr) languages.emplace_back(clip.language()->id);
    for (const ClipPtr& child : clip.children()) collect(*child);
  };
  collect(*player->clip("privacy.mc"));
  // The minimum size is needed because Each also matches an empty list, which would let a viewer
  // without any translated clip pass.
  EXPECT_THAT(languages, testing::AllOf(testing::SizeIs(testing::Ge(4)), testing::Each("japanese")));
  EXPECT_EQ(player->text("privacy.txt1"), "プライバシー");
  EXPECT_FALSE(player->shown("privacy.langPop"));
  player->tap("privacy.nxt");
  player->untilShown("privacy.prev");
  player->tap("privacy.cls");
  EXPECT_EQ(player.saved(), before) << "the viewer changes nothing on disk";
  EXPECT_EQ(player->field("ReadPrivacy"), true);

  // Including "&body=" pins the end of the subject, so a subject with anything added after it
  // would not match.
  const std::string subject = "&subject=" + percentEncoded("問題やフィードバックに関して") + "&body=";
  const std::string greeting = percentEncoded("\nこんにちはWEX,\n");
  player->events();
  player->tap("settingPanels.mailwex");
  EXPECT_THAT(only(Outgoing::Kind::Link, player->events()),
              ElementsAre(testing::AllOf(HasSubstr(subject), HasSubstr(greeting))));
  player->tap("settingPanels.close_btn");
  player->tap("start_mc");
  player->untilScreen("gameselection");
  player->tap("contactbtn");
  // Clears the link opened from the settings, so the check below sees only the mail from the map's
  // contact window. Both ways must give the same subject and greeting.
  player->events();
  player->tap("mailpop.via.mailwex");
  EXPECT_THAT(only(Outgoing::Kind::Link, player->events()),
              ElementsAre(testing::AllOf(HasSubstr(subject), HasSubstr(greeting))));
}

}  // namespace
}  // namespace nimbo::test
