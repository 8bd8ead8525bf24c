/*
 * Downloads levels from two loopback servers and checks what ends up in storage, in the version
 * records and on the loading screen. Online ties the servers to a Player through its
 * configuration; a test sets the replies, chooses a level and then reads request counts, files and
 * screen. The primary is asked first, and the fallback only when the primary answers 404; other
 * failures offer a retry that starts at the primary again. A level has arrived once the player has
 * a scene. Version records such as "L2" follow the list on the fallback, not the contents of the
 * downloaded file.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <map>
#include <sstream>

#include "level/LevelContract.h"
#include "support/Player.h"
#include "support/TestServer.h"

namespace nimbo::test {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;

const std::string kLevel2 = "Nimbo_2.zip";
const std::string kVersions = "LevelVersionCheck.xml";

// A file that cannot be opened gives an empty string, so a comparison with the expected bytes
// fails without an exception.
std::string contentOf(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return (std::ostringstream() << stream.rdbuf()).str();
}

/// A level file as the game ships it or the site publishes it.
const std::string& levelFile(int level) {
  // Each file is read once per run. References into a std::map stay valid when others are added,
  // so the returned one can be kept.
  static std::map<int, std::string> files;
  if (!files.contains(level)) {
    files[level] =
        contentOf(level == 1 ? buildFolder() / "share/nimbovale/Nimbo_1.zip"
                             : buildFolder() / "site/levels" / ("Nimbo_" + std::to_string(level) + ".zip"));
  }
  return files.at(level);
}

/// An installation whose level files come from two real servers on loopback; the fallback also lists
/// the versions. `primaryAddress` replaces the primary server.
struct Online {
  explicit Online(const std::string& primaryAddress = {})
      : player(kNoServices + "[servers]\nlevels_primary = \"" +
               (primaryAddress.empty() ? primary.address() : primaryAddress) + "\"\nlevels_fallback = \"" +
               fallback.address() + "\"\n") {
    // The list gives level 2 version 3, which is the value its downloads are expected to record.
    // The "x" stands for an entry that is no number. A test that needs another list replaces this
    // reply before it goes to the title.
    fallback.reply(kVersions, {.body = "<versions><L2>3</L2><L7>3</L7><L8>1</L8><L9>x</L9></versions>"});
  }

  /// From the title to the loading screen of a level, until its download and load have settled.
  void startLoading(int level = 2) {
    // Waits a fixed time and judges nothing, so it serves for loads that succeed as well as for
    // those that fail.
    player.chooseLevel(level);
    EXPECT_EQ(player->screen(), "game page");
    player->wait(2s);
  }

  /// From the title to the loading screen of level 2, whose file waits on the primary until `release`.
  void startHeldLoading() {
    primary.reply(kLevel2, {.body = levelFile(2), .manner = Reply::Manner::Held});
    player.toTitle();
    player.chooseLevel(2);
  }

  std::filesystem::path cache(const std::string& file = kLevel2) const {
    return player.options.storage / file;
  }
  // Summed over both servers, so a count of 0 means that neither was asked.
  int requests(const std::string& file = kLevel2) const {
    return primary.requests(file) + fallback.requests(file);
  }
  /// The retry button and its two notices, in place of the loading text.
  bool retryOffered() const {
    // The four clips are checked against each other whichever way the answer falls, so expecting
    // false here also proves that the loading text is on show.
    const bool shown = player->shown("refresBtn");
    EXPECT_EQ(player->shown("weak"), shown);
    EXPECT_EQ(player->shown("txtInfo1"), shown);
    EXPECT_EQ(player->shown("loadtxt"), !shown);
    return shown;
  }
  // Reading takes the events away, so a test with several checks on them has to keep the returned
  // list.
  std::vector<std::string> analytics() const { return only(Outgoing::Kind::Analytics, player->events()); }

  // The servers are declared before the player because its configuration is built from their
  // addresses; they are also destroyed after it.
  TestServer primary;
  TestServer fallback;
  Player player;
};

TEST(Loading, TheFirstLevelNeverAsksAServer) {
  Online online;
  online.player.toTitle();
  online.player.startLevel(1);
  EXPECT_EQ(online.requests("Nimbo_1.zip"), 0);
  EXPECT_FALSE(exists(online.cache("Nimbo_1.zip")));
}

TEST(Loading, AFileFromEitherServerIsCachedWithItsVersionAndPlays) {
  for (const auto& [primaryStatus, event] : {std::pair{200, "VOR_GAME_SERVER"}, {404, "CLOUD_SERVER"}}) {
    SCOPED_TRACE(primaryStatus);
    Online online;
    online.primary.reply(kLevel2,
                         {.status = primaryStatus, .body = primaryStatus == 200 ? levelFile(2) : ""});
    online.fallback.reply(kLevel2, {.body = levelFile(2)});
    online.player.toTitle();
    online.player->events();
    online.player.chooseLevel(2);
    online.player->until(
        [&] {
          // Checked inside the condition, and so again and again while waiting: the retry button
          // must not even flash up while the game turns from the primary to the fallback.
          EXPECT_FALSE(online.player->shown("refresBtn"));
          return online.player->scene().has_value();
        },
        "the level");

    EXPECT_EQ(online.primary.requests(kLevel2), 1);
    EXPECT_EQ(online.fallback.requests(kLevel2), primaryStatus == 404 ? 1 : 0);
    EXPECT_EQ(contentOf(online.cache()), levelFile(2));
    // The download is written under this name first, and nothing of it may remain once the file is
    // in place.
    EXPECT_FALSE(exists(online.cache(kLevel2 + ".new")));
    EXPECT_EQ(online.player.saved().at("L2"), 3);
    const auto events = online.analytics();
    EXPECT_THAT(events, Contains(event));
    EXPECT_THAT(events, Contains("LEVEL_START"));
    EXPECT_FALSE(online.player->shown("homebtn")) << "the loading screen has gone";
  }
}

TEST(Loading, AFileOfAnotherLevelIsRefusedAndItsRetryFetchesAFreshCopy) {
  for (const int other : {1, 3}) {
    SCOPED_TRACE(other);
    Online online;
    // A sound archive under the wrong name: level 2 is asked for and level 1 or 3 is sent, so the
    // refusal has to come from the contents.
    online.primary.reply(kLevel2, {.body = levelFile(other)});
    online.player.toTitle();
    online.player->events();
    online.startLoading();
    EXPECT_FALSE(online.player->scene());
    EXPECT_TRUE(online.retryOffered());
    EXPECT_THAT(online.analytics(), Not(Contains("LEVEL_START")));
    EXPECT_FALSE(exists(online.cache())) << "the refused bytes are not kept";
    // The download itself succeeded and raised the record to 3; refusing the file afterwards does
    // not take that back.
    EXPECT_EQ(online.player->field("L2"), 3) << "the version record stays";

    online.player->tap("refresBtn");
    online.player->wait(1s);
    EXPECT_TRUE(online.retryOffered());
    // One request before the retry and one after it, which shows that the refused copy was not
    // used again.
    EXPECT_EQ(online.requests(), 2);

    online.primary.reply(kLevel2, {.body = levelFile(2)});
    online.player->tap("refresBtn");
    online.player->until([&] { return online.player->scene().has_value(); }, "the level");
    EXPECT_EQ(contentOf(online.cache()), levelFile(2));
  }
}

TEST(Loading, AFailureOfThePrimaryOffersARetryThatAsksThePrimaryAgain) {
  struct Case {
    const char* name;
    Reply reply;
  };
  // The first reply carries a complete, playable level, so its status alone has to cause the
  // failure.
  const Case cases[] = {
      {"server error", {.status = 500, .body = levelFile(2)}},
      {"cut short", {.body = levelFile(2), .manner = Reply::Manner::CutShort}},
      {"endless", {.body = levelFile(2), .manner = Reply::Manner::Endless}},
      {"moved away", {.status = 302, .location = "http://127.0.0.1:1/elsewhere"}},
  };
  for (const auto& [name, reply] : cases) {
    SCOPED_TRACE(name);
    Online online;
    online.primary.reply(kLevel2, reply);
    online.fallback.reply(kLevel2, {.body = levelFile(2)});
    online.player.toTitle();
    online.startLoading();
    EXPECT_TRUE(online.retryOffered());
    EXPECT_FALSE(exists(online.cache()));
    // The fallback does have the file, so a count of 0 shows that these failures do not lead to
    // it.
    EXPECT_EQ(online.fallback.requests(kLevel2), 0);

    // Whatever went wrong first, the retry meets a plain 500, so all cases end alike and the
    // second request can be counted.
    online.primary.reply(kLevel2, {.status = 500});
    online.player->tap("refresBtn");
    // Read straight after the tap, before the answer has been dealt with; two seconds later the
    // offer is back.
    EXPECT_FALSE(online.retryOffered()) << "the retry has begun";
    online.player->wait(2s);
    EXPECT_TRUE(online.retryOffered());
    EXPECT_EQ(online.primary.requests(kLevel2), 2);
  }
}

TEST(Loading, AFileThatCannotBeStoredOffersARetry) {
  Online online;
  online.primary.reply(kLevel2, {.body = levelFile(2)});
  // Where the file would be written first stands a folder that cannot be replaced.
  create_directories(online.cache(kLevel2 + ".new") / "blocked");
  online.player.toTitle();
  online.startLoading();
  EXPECT_TRUE(online.retryOffered());
  EXPECT_FALSE(exists(online.cache()));

  remove_all(online.cache(kLevel2 + ".new"));
  online.player->tap("refresBtn");
  online.player->until([&] { return online.player->scene().has_value(); }, "the level");
  // The retry downloads again, as nothing was kept from the attempt that could not be stored.
  EXPECT_EQ(online.primary.requests(kLevel2), 2);
}

TEST(Loading, NoConnectionOffersARetry) {
  Online online(TestServer::refusingAddress());
  online.player.toTitle();
  online.startLoading();
  EXPECT_TRUE(online.retryOffered());
  online.player->tap("refresBtn");
  online.player->wait(2s);
  EXPECT_TRUE(online.retryOffered());
  EXPECT_FALSE(exists(online.cache()));
  // Being unable to connect is not the same as an answer that the file is missing, so the fallback
  // stays unasked.
  EXPECT_EQ(online.fallback.requests(kLevel2), 0);
}

TEST(Loading, WhenBothServersLackTheFileOnlyHomeLeadsOn) {
  // No reply is set for the level, so both servers answer that they do not have it. Asking again
  // would not help, hence no retry button.
  Online online;
  online.player.toTitle();
  online.startLoading();
  EXPECT_EQ(online.primary.requests(kLevel2), 1);
  EXPECT_EQ(online.fallback.requests(kLevel2), 1);
  EXPECT_FALSE(online.retryOffered());
  EXPECT_FALSE(exists(online.cache()));
  EXPECT_TRUE(online.player->shown("homebtn"));

  online.player->tap("homebtn");
  // Home takes effect with a short delay: the loading screen is still there after 150 ms and has
  // given way to the map after 250 ms.
  online.player->wait(150ms);
  EXPECT_EQ(online.player->screen(), "game page");
  online.player->wait(100ms);
  EXPECT_EQ(online.player->screen(), "gameselection");
  EXPECT_TRUE(online.player->shown("chapterpanel")) << "the map opens on the chooser";
}

TEST(Loading, AFileThatIsNoLevelIsDroppedAndOffersARetry) {
  // The first 22 bytes of a real archive. They begin like a zip but end inside the first entry's
  // header, which takes at least 30 bytes.
  const std::string zipOfNothing = levelFile(2).substr(0, 22);
  for (const std::string& body : {std::string("<html>Not here</html>"), zipOfNothing, std::string()}) {
    Online online;
    online.primary.reply(kLevel2, {.body = body});
    online.player.toTitle();
    online.startLoading();
    EXPECT_TRUE(online.retryOffered());
    EXPECT_FALSE(exists(online.cache()));
    EXPECT_TRUE(online.player->running());

    online.player->tap("homebtn");
    online.player->untilScreen("gameselection");
    EXPECT_FALSE(exists(online.cache()));
  }
}

TEST(Loading, HomeDuringADownloadLetsItEndUnheard) {
  // Two answers that come too late: a 404, which would otherwise send the game to the fallback,
  // and a whole level, which would otherwise be stored and started.
  for (const Reply& reply : {Reply{.status = 404, .manner = Reply::Manner::Late},
                             Reply{.body = levelFile(2), .manner = Reply::Manner::Held}}) {
    SCOPED_TRACE(reply.status);
    Online online;
    online.primary.reply(kLevel2, reply);
    online.fallback.reply(kLevel2, {.body = levelFile(2)});
    online.player.toTitle();
    online.player.chooseLevel(2);
    EXPECT_FALSE(online.player->shown("homebtn")) << "it comes after a while";
    online.player->wait(1600ms);
    online.player->tap("homebtn");
    online.player->untilScreen("gameselection");

    online.primary.release();
    // Empties the events so that the closing check covers just the time after the player has left.
    online.player->events();
    online.player->wait(3s);
    EXPECT_EQ(online.fallback.requests(kLevel2), 0);
    EXPECT_FALSE(exists(online.cache()));
    EXPECT_EQ(online.player->screen(), "gameselection");
    EXPECT_THAT(online.analytics(), IsEmpty());
  }
}

TEST(Loading, ALevelThatArrivesWhileTheGameIsPausedWaitsForContinue) {
  Online online;
  online.startHeldLoading();
  // Going to the background and back puts up the pause window, and the level then arrives beneath
  // it. Its clock has to stand at 0 and the music stay silent until Continue is tapped.
  online.player->background();
  online.player->foreground();
  online.primary.release();
  online.player->until([&] { return online.player->scene().has_value(); }, "the level");
  online.player->wait(5s);
  EXPECT_TRUE(online.player->shown("popupMc"));
  EXPECT_EQ(online.player->game().level()->timeCount(), 0);
  EXPECT_THAT(online.player->music(), IsEmpty());

  online.player->tap("popupMc.continu");
  // Half a second over keeps the reading away from the tick of a full second, so 5500 ms counts as
  // 5.
  online.player->wait(5500ms);
  EXPECT_EQ(online.player->game().level()->timeCount(), 5);
}

TEST(Loading, TheBackKeyOnTheLoadingScreenOffersToQuit) {
  Online online;
  online.primary.reply(kLevel2, {.manner = Reply::Manner::Late});
  online.player.toTitle();
  online.player.chooseLevel(2);
  online.player->back();
  // Frame 1 asks about quitting the game, and its exit button ends the program; frame 2, used
  // inside a level, leads to the title instead.
  EXPECT_EQ(online.player->clip("exit_panel")->frame(), 1);
  online.player->tap("exit_panel.exit_btn");
  EXPECT_FALSE(online.player->running());
  // Lets go of the answer that the primary is still holding back.
  online.primary.release();
}

TEST(Loading, ALevelThatArrivesUnderTheQuitQuestionTurnsItIntoLeavingTheLevel) {
  Online online;
  online.startHeldLoading();
  online.player->back();
  EXPECT_EQ(online.player->clip("exit_panel")->frame(), 1);
  online.primary.release();
  online.player->until([&] { return online.player->scene().has_value(); }, "the level");
  EXPECT_TRUE(online.player->shown("exit_panel"));
  // The panel is not opened anew: the question on show changes from frame 1 to frame 2 when the
  // level arrives, so the same button now leaves the level and the game keeps running.
  EXPECT_EQ(online.player->clip("exit_panel")->frame(), 2);
  online.player->tap("exit_panel.exit_btn");
  EXPECT_TRUE(online.player->running());
  EXPECT_EQ(online.player->screen(), "Title");
}

TEST(Loading, AnOutdatedFileIsDeletedAtStartUpAndItsNextDownloadRaisesItsVersion) {
  Online online;
  // Installed versions for the list 3, 1 and "x": level 7 is behind, level 8 ahead, and level 9
  // cannot be compared. Level 10 has neither a record nor an entry.
  online.player.seed({{"L7", 2}, {"L8", 2}, {"L9", 1}});
  for (const int level : {1, 7, 8, 9, 10}) {
    // The files hold just a word, which is enough because start-up decides by the version records
    // and does not look inside them.
    std::ofstream(online.cache("Nimbo_" + std::to_string(level) + ".zip")) << "cached";
  }
  online.player.toTitle();
  EXPECT_FALSE(exists(online.cache("Nimbo_7.zip"))) << "listed 3, installed 2";
  EXPECT_TRUE(exists(online.cache("Nimbo_8.zip"))) << "listed 1, installed 2";
  EXPECT_TRUE(exists(online.cache("Nimbo_9.zip"))) << "listed as no number";
  EXPECT_TRUE(exists(online.cache("Nimbo_10.zip"))) << "not listed";
  EXPECT_TRUE(exists(online.cache("Nimbo_1.zip"))) << "level 1 is never touched";

  // Level 7 is answered with level 2's file, so the download raises the record to 3 but the file
  // is refused. That is why no cached file is left further down.
  online.primary.reply("Nimbo_7.zip", {.body = levelFile(2)});
  online.startLoading(7);
  EXPECT_EQ(online.primary.requests("Nimbo_7.zip"), 1);
  EXPECT_EQ(online.player.saved().at("L7"), 3);
  EXPECT_EQ(online.player.saved().at("L8"), 2) << "a version record never falls";

  online.player->tap("homebtn");
  online.player.toTitle();
  // The list is fetched once per start, and this is the second one.
  EXPECT_EQ(online.requests(kVersions), 2);
  EXPECT_FALSE(exists(online.cache("Nimbo_7.zip")));
  // Stands in for the installed file. Listed and recorded version are now both 3, so the next
  // start keeps it.
  std::ofstream(online.cache("Nimbo_7.zip")) << "cached";
  online.player.toTitle();
  EXPECT_TRUE(exists(online.cache("Nimbo_7.zip"))) << "now up to date";
}

TEST(Loading, WithoutAVersionListNothingIsDeletedOrRaised) {
  // First a list that breaks off inside a tag, then none at all, sent as an error 500. The broken
  // one already names version 3 for level 7, and even that must not be used.
  for (const std::string& list : {std::string("<versions><L7>3</L7"), std::string()}) {
    Online online;
    online.fallback.reply(kVersions, {.status = list.empty() ? 500 : 200, .body = list});
    online.player.seed({{"L7", 2}});
    std::ofstream(online.cache("Nimbo_7.zip")) << "cached";
    online.player.toTitle();
    online.player->wait(1s);
    EXPECT_TRUE(exists(online.cache("Nimbo_7.zip")));

    online.primary.reply(kLevel2, {.body = levelFile(2)});
    online.startLoading();
    EXPECT_TRUE(exists(online.cache()));
    // With no version to go by, a download is recorded as 1.
    EXPECT_EQ(online.player->field("L2"), 1);
  }
}

}  // namespace
}  // namespace nimbo::test
