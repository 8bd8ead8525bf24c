/*
 * Launches the game on prepared saves and packages and follows it through its start-up screens to
 * the title, or to the point where it must stop. The tests cover the language choice, damaged or
 * odd saves, a second copy on the same folder, broken packages and the background during start-up.
 * What a run leaves behind is read back through saved() or a Storage, and launching the same
 * Player again plays the next run on the same save.
 */
#include <gmock/gmock.h>

#include "platform/storage/Amf3.h"
#include "shell/BuildInfo.h"
#include "shell/save/MainSave.h"
#include "support/Player.h"

namespace nimbo::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

TEST(StartUp, AFirstRunAsksForTheLanguageAndTheNextRemembersIt) {
  Player player;
  player.launch();
  EXPECT_TRUE(player->shown("WEX"));
  player->untilShown("privacy.langPop");
  player->wait(10s);
  EXPECT_EQ(player->screen(), "declaration");
  EXPECT_FALSE(player->clip("privacy")->at("cls").shown());
  // Frame 2 marks the chosen language, so the mark has to move from l1 to l4 on the tap below.
  EXPECT_EQ(player->clip("langPop.l1")->frame(), 2);

  player->tap("langPop.l4");
  EXPECT_EQ(player->clip("langPop.l1")->frame(), 1);
  EXPECT_EQ(player->clip("langPop.l4")->frame(), 2);
  EXPECT_EQ(player->text("langPop.cls"), "Weiter");
  // The choice is saved at the tap, before the panel is confirmed.
  EXPECT_EQ(player.saved()["Langstr"], "4");
  player->tap("langPop.cls");
  player->untilScreen("Title");
  EXPECT_THAT(player->music(), ElementsAre("Mainsound"));
  EXPECT_EQ(player->text("VerTxt"), "v" + std::string(kVersion));
  EXPECT_EQ(player.saved()["tcoin"], 10);

  player.launch().untilScreen("declaration");
  EXPECT_FALSE(player->shown("privacy"));
  // The wait is compared exactly, so the clock is read at the moment the declaration screen comes.
  const Millis splashEnd = player->now();
  player->untilScreen("preloader");
  EXPECT_EQ(player->now() - splashEnd, 1200ms);
  player->untilScreen("Title");
  EXPECT_EQ(player->text("start_mc"), "Spielen");
  EXPECT_EQ(player->field("SessionNumber"), 2);
}

TEST(StartUp, ARunThatEndsBeforeTheTitleIsAFirstRunAgain) {
  Player player;
  player.launch().untilShown("privacy.langPop");
  player->tap("langPop.l9");
  player->tap("langPop.cls");
  player->untilScreen("coremob");
  // The run ended at coremob with l9 already chosen and confirmed, yet the panel comes again and
  // the language is back at english.
  player.launch().untilShown("privacy.langPop");
  EXPECT_EQ(player->field("Language"), "english");
}

TEST(StartUp, AnUnreadableSaveIsKeptAndGivesTheDefaults) {
  const std::string whole = amf3::encode(makeMap({{"tcoin", 99}, {"totalCoins", 99}})).value();
  std::string overDeep = "\x0a\x0b\x01\x03x";
  // Nests the value 100,000 deep; a reader that recursed without a limit would run out of stack
  // here.
  for (int depth = 0; depth < 100'000; ++depth) overDeep += "\x09\x03\x01";
  // An empty file, a save cut short by one byte, one nested too deep, and a well-formed one whose
  // outermost value is a list where a map is expected.
  for (const std::string& bytes :
       {std::string(), whole.substr(0, whole.size() - 1), overDeep, amf3::encode(makeList({1})).value()}) {
    Player player;
    Storage storage(player.options.storage);
    storage.replace(MainSave::kFileName, bytes);
    player.toTitle();
    EXPECT_EQ(player.saved()["totalCoins"], 10);
    // The unreadable bytes are kept unchanged under the second name, except for an empty file,
    // which leaves no copy.
    EXPECT_EQ(storage.read("Nimbovale.conf.damaged"), bytes.empty() ? std::nullopt : std::optional(bytes));
  }
}

TEST(StartUp, WronglyTypedAndUnknownKeysDoNoHarm) {
  Player player;
  player.seed({{"totalCoins", makeList()},
               {"SessionNumber", "often"},
               {"Language", "klingon"},
               {"Langstr", "99"},
               {"completed", 7},
               {"data", "text"},
               {"fromANewerVersion", makeList({1, "two"})}});
  player.toTitle();
  EXPECT_EQ(player->text("start_mc"), "Play");
  player->tap("setting_mc");
  player->tap("LangBtn");
  EXPECT_EQ(player->clip("LanguagePanel.l1")->frame(), 2);
  EXPECT_EQ(player.saved()["totalCoins"], 10);
  EXPECT_EQ(player.saved()["SessionNumber"], 1);
  // A key the game does not know has to come through a load and a save unchanged.
  EXPECT_EQ(player.saved()["fromANewerVersion"], makeList({1, "two"}));
}

TEST(StartUp, ASecondCopyOnTheSameFolderIsRefused) {
  Player player;
  player.toTitle();
  EXPECT_THAT([&] { Driver second(player.options); },
              ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
}

TEST(StartUp, AMissingOrDamagedPackageIsNamed) {
  Player player;
  const TemporaryFolder resources;
  // Works on a copy, because the test removes and cuts packages that other tests load too.
  std::filesystem::copy(player.options.resources, resources.path());
  player.options.resources = resources.path();
  Storage packages(resources.path());
  packages.remove("LANGUAGE_panel.zip");
  EXPECT_THAT([&] { player.toTitle(); }, ThrowsMessage<std::runtime_error>(HasSubstr("LANGUAGE_panel")));
  // LANGUAGE_panel.zip is still gone at this point, and the message must name the cut package all
  // the same.
  packages.replace("Nimbo_CUI.zip", packages.read("Nimbo_CUI.zip")->substr(0, 500));
  EXPECT_THAT([&] { player.toTitle(); }, ThrowsMessage<std::runtime_error>(HasSubstr("Nimbo_CUI")));
}

TEST(StartUp, TheBackgroundQuitsEarlyIsIgnoredMidwayAndPausesFromThePreloaderWithoutMusic) {
  struct Case {
    std::string screen;
    bool running, paused;
  };
  const Case cases[] = {{"", false, false},
                        {"purchase", false, false},
                        {"ganalytics", true, false},
                        {"coremob", true, false},
                        {"preloader", true, true}};
  for (const Case& expected : cases) {
    SCOPED_TRACE(expected.screen);
    Player player("[services]\nadverts = false\npush = false\n");
    player.seed({{"totalCoins", 33}});
    player.launch().untilScreen(expected.screen);
    player->back();
    player->background();
    EXPECT_EQ(player->running(), expected.running);
    EXPECT_EQ(player->shown("popupMc"), expected.paused);
    EXPECT_FALSE(player->shown("exit_panel"));
    EXPECT_EQ(player.saved()["totalCoins"], 33);
    // A game that has quit has no title to wait for.
    if (!expected.running) continue;

    // The title comes all the same; paused, its music waits for the continue button.
    player->untilScreen("Title");
    EXPECT_EQ(player->music().empty(), expected.paused);
    if (expected.paused) {
      player->foreground();
      EXPECT_THAT(player->music(), IsEmpty());
      player->tap("popupMc.continu");
    }
    EXPECT_THAT(player->music(), ElementsAre("Mainsound"));
  }
}

}  // namespace
}  // namespace nimbo::test
