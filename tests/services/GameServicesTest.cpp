/*
 * Tests the game service from its SQLite file up to the screens: accounts and scores, signing in,
 * and the cloud copy of a save. Several Player installs share one Servers file, so what one
 * uploads another can load. A test seeds each install, drives it by taps and then compares its
 * local save with the cloud copy, mostly by coin totals that differ per install. The cloud copy is
 * reached by three paths: the check at an install's first sign-in, the auto-save after progress,
 * and the manual retrieve in the settings. Seeding has to come before the start that signs in.
 */
#include <gmock/gmock.h>
#include <sqlite3.h>

#include <fstream>
#include <limits>

#include "platform/storage/Json.h"
#include "services/games/CloudSave.h"
#include "services/providers/GameServicesDatabase.h"
#include "support/Player.h"

namespace nimbo::test {
namespace {

/// The one file of the game service that several installs share.
struct Servers {
  // Each Player built with these settings opens the same service file, which is what makes
  // separate installs share accounts and copies.
  std::string settings() const {
    return "[services]\npush = false\ngame_services_file = \"" + file.string() + "\"\n";
  }
  // Opens the file anew for each call, so a read sees what the installs have written by then and
  // no connection stays open between checks.
  GameServicesDatabase database() const { return GameServicesDatabase(file); }
  /// How often the first player's cloud copy has been written.
  std::int64_t revision() const {
    // Gives 0 both without a player and without a copy. Tests compare two readings and do not rely
    // on the number itself.
    const auto profiles = database().profiles();
    if (profiles.empty()) return 0;
    const auto game = database().savedGame(profiles.front().id, std::string(CloudSave::kName));
    return game ? game->revision : 0;
  }
  /// The cloud copy of the first player, as an object.
  Map copy() const {
    const auto profiles = database().profiles();
    if (profiles.empty()) return {};
    const auto game = database().savedGame(profiles.front().id, std::string(CloudSave::kName));
    if (!game) return {};
    const std::optional<Value> parsed = fromJson(game->content);
    // The map is empty for a missing player, a missing copy and content that is not a JSON object,
    // so an empty result does not tell these apart.
    return parsed && parsed->map() ? *parsed->map() : Map{};
  }

  // Declared before the path, which is built from it.
  TemporaryFolder folder;
  std::filesystem::path file = folder.path() / "games.sqlite";
};

/// A save with the first `levels` levels completed and these coins.
Map progress(int levels, int coins) {
  // Levels are filled from 1 without gaps: 3 levels give the slots of 1, 2 and 3, and 0 gives an
  // empty map. The count is stored separately in LearderValue and has to match the map, since the
  // sync decisions tested below follow the count.
  Map completed;
  for (int level = 1; level <= levels; ++level) completed[slotKey(level)] = true;
  return {{"completed", makeMap(std::move(completed))},
          {"LearderValue", levels},
          {"totalCoins", coins},
          {"tcoin", coins}};
}

/// Answers the advert consent form, which a new install asks once.
void answerConsent(Driver& game) {
  // Does nothing if no form has appeared after a second, so it can be called on any start.
  game.wait(1s);
  if (game.shown("consentForm")) game.tap("consentForm.accept");
}

/// A second start of an install: the game service signs in by itself once the chooser is confirmed.
Driver& startSignedIn(Player& player) {
  // Needs an install that was seeded or started before. On the very first start the chooser does
  // not come by itself, and the wait for it would fail. The last two seconds leave time for the
  // score and for the first cloud check.
  Driver& game = player.toTitle();
  answerConsent(game);
  game.untilShown("accountChooser");
  game.tap("accountChooser.confirm");
  game.wait(2s);
  return game;
}

/// A signed-in install that has completed no level, has done the tutorial and has had its first cloud check.
void startSignedInWithNothingDone(Player& player) {
  Map keys = progress(0, 10);
  keys["Tutvar"] = true;
  // Marks the first cloud check as done, so signing in does not itself upload the seeded save.
  keys["CloudCheck1"] = true;
  player.seed(keys);
  startSignedIn(player);
}

/// A video from the coin shop pays a coin, and the cloud auto-save follows.
void earnACoin(Driver& game) {
  // The shop may still be open from an earlier call, so that two calls in a row work.
  if (!game.shown("shop")) game.tap("earnbtn");
  game.tap("shop.cp1");
  game.untilShown("advert");
  // The advert has to play before it is closed for the coin to be paid.
  game.wait(5s);
  game.tap("advert.close");
  game.wait(2s);
}

/// Holds the write lock of the file until destroyed, as another device in mid-write would.
struct Lock {
  // Uses a connection of its own, since a lock does not hold back the connection that took it. The
  // app's reads and writes then fail until the lock goes.
  explicit Lock(const std::filesystem::path& file) {
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
  }
  ~Lock() {
    // Nothing was changed, so the transaction is rolled back to free the file before the handle is
    // closed.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  // A copy would close the same handle a second time.
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
  sqlite3* db = nullptr;
};

TEST(GameServicesDatabase, KeepsTheBestScoreAndReportsAWriteOverAnotherDevicesWrite) {
  Servers servers;
  const GameServicesDatabase db = servers.database();
  const auto mira = db.createProfile();
  const auto tobin = db.createProfile();
  // Names are numbered in the order of creation, so the first profile is Vale-1. Later tests rely
  // on this.
  EXPECT_EQ(tobin.name, "Vale-2");
  db.submit("board", mira.id, 7);
  db.submit("board", mira.id, 3);
  db.submit("board", tobin.id, 9);
  const auto board = db.leaderboard("board", 8);
  // Two rows for three submits: each player has one entry, and 9 stands before 7.
  ASSERT_EQ(board.size(), 2U);
  EXPECT_EQ(board[0].player, "Vale-2");
  EXPECT_EQ(board[1].score, 7) << "a lower score does not replace a better one";

  const SavedGame made = db.create(mira.id, "save", 1000);
  SavedGame first = made;
  first.content = "first";
  // An empty result means that the write was accepted. On a conflict the version already stored
  // comes back instead.
  EXPECT_FALSE(db.write(mira.id, first, 2000));
  SavedGame second = made;  // read before the first write
  second.content = "second";
  // Written from the state before the first write, so it is refused although its time of 3000 is
  // later than 2000. The caller gets the stored version to settle the conflict with.
  const std::optional<SavedGame> there = db.write(mira.id, second, 3000);
  ASSERT_TRUE(there);
  EXPECT_EQ(there->content, "first");
  EXPECT_EQ(there->modified, 2000);
  EXPECT_EQ(db.savedGame(mira.id, "save")->content, "first") << "a conflicting write changes nothing";
  EXPECT_TRUE(db.savedGames(tobin.id).empty()) << "saved games belong to their player";
}

TEST(GameServicesDatabase, ALockedOrDamagedFileIsAnErrorAndClosedAgain) {
  Servers servers;
  servers.database().createProfile();
  // Counts the open descriptors of this process through /proc, so the test needs Linux. The
  // listing opens one itself, but it does so in both counts and they stay comparable.
  const auto openFiles = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
  };
  const auto openBefore = openFiles();
  {
    const Lock lock(servers.file);
    EXPECT_THROW(servers.database().createProfile(), DatabaseError);
  }
  EXPECT_EQ(servers.database().profiles().size(), 1U) << "usable again once the lock is gone";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // database is opened again.
  std::ofstream(servers.file, std::ios::trunc)
      << "this is not a database, but it is long enough to look like one";
  EXPECT_THROW(servers.database().profiles(), DatabaseError);
  EXPECT_EQ(openFiles(), openBefore) << "a refused file is not left open";
}

TEST(SignIn, NeverStartsByItselfOnTheFirstStart) {
  Servers servers;
  Player player(servers.settings());
  Driver& game = player.toTitle();
  answerConsent(game);
  game.wait(3s);
  EXPECT_FALSE(game.shown("accountChooser"));
  EXPECT_EQ(game.field("SessionNumber"), Value(1));

  game.tap("Titlepanel.Leadbtn");
  EXPECT_TRUE(game.shown("loginpopup")) << "signed out, the leaderboard button asks to sign in";
  game.tap("loginpopup.closeBtn");
  EXPECT_FALSE(game.shown("loginpopup"));

  // Each call of toTitle is another start of the same install. This second one offers the sign-in,
  // and the third, after the cancel, does not.
  player.toTitle().untilShown("accountChooser");
  EXPECT_EQ(player->clip("accountChooser.who")->frame(), 2) << "with no account yet, one is to be made";
  player->tap("accountChooser.cancel");
  player.toTitle().wait(3s);
  EXPECT_FALSE(player->shown("accountChooser")) << "a cancelled automatic sign-in is not offered again";
  player->tap("Titlepanel.Leadbtn");
  player->tap("loginpopup.loginBtn");
  player->untilShown("accountChooser");  // the player can still ask for it
}

TEST(SignIn, SubmitsTheCompletedLevelsAndShowsTheLeaderboard) {
  Servers servers;
  Player player(servers.settings());
  Map keys = progress(7, 40);
  // Set to 0 to show that the submitted score of 7 comes from the levels completed and not from
  // this key.
  keys["completedLevels"] = 0;  // as the level map leaves it
  player.seed(keys);
  Driver& game = startSignedIn(player);
  // The seed held a number. As the stored type changes here, other tests read the field through
  // toNumber.
  EXPECT_EQ(player.saved().at("LearderValue"), Value("7")) << "the submit stores it as text";
  EXPECT_EQ(game.clip("RS_POP")->y(), 200) << "the toast is in";

  game.tap("Titlepanel.Leadbtn");
  game.untilShown("leaderboard");
  EXPECT_EQ(game.text("leaderboard.row1.player"), "Vale-1");
  EXPECT_EQ(game.text("leaderboard.row1.score"), "7");
  EXPECT_FALSE(game.shown("leaderboard.row2"));
  game.tap("leaderboard.close");
  EXPECT_FALSE(game.shown("leaderboard"));

  // Being signed in belongs to the install: the next start is signed in without a chooser.
  player.toTitle().wait(3s);
  EXPECT_FALSE(player->shown("accountChooser"));
  player->tap("Titlepanel.Leadbtn");
  player->untilShown("leaderboard");
  // The back key must be used up by the sheet. Passed on to the title screen, it would open the
  // exit panel as well.
  player->back();
  EXPECT_FALSE(player->shown("leaderboard")) << "the back key closes the sheet";
  EXPECT_FALSE(player->shown("exit_panel")) << "and only the sheet";
}

TEST(SignIn, TheChooserOffersTheAccountLastUsedAndMakesANewOneOnRequest) {
  Servers servers;
  Player mira(servers.settings());
  // Signing in first makes this Vale-1, which the other install is then offered because both use
  // the same service file.
  mira.seed(progress(3, 10));
  startSignedIn(mira);
  Player tobin(servers.settings());
  tobin.seed(progress(6, 10));
  Driver& game = tobin.toTitle();
  answerConsent(game);
  game.untilShown("accountChooser");
  EXPECT_EQ(game.text("accountChooser.who.account"), "Vale-1");
  game.tap("accountChooser.next");
  EXPECT_EQ(game.clip("accountChooser.who")->frame(), 2) << "past the last account, a new one";
  game.tap("accountChooser.confirm");
  game.wait(2s);

  game.tap("Titlepanel.setting_mc");
  game.untilScreen("settingpanel");
  game.tap("settingPanels.switchAcc1");
  game.untilShown("accountChooser");
  EXPECT_EQ(game.text("accountChooser.who.account"), "Vale-2") << "the account last used";
  // One step back and one forward end on Vale-2 again, so the confirmed account is the one already
  // in use and both scores stay with their players.
  game.tap("accountChooser.prev");
  EXPECT_EQ(game.text("accountChooser.who.account"), "Vale-1");
  game.tap("accountChooser.next");
  game.tap("accountChooser.confirm");
  game.wait(2s);
  game.tap("settingPanels.close_btn");
  game.untilScreen("Title");
  game.tap("Titlepanel.Leadbtn");
  game.untilShown("leaderboard");
  EXPECT_EQ(game.text("leaderboard.row1.player"), "Vale-2");
  EXPECT_EQ(game.text("leaderboard.row1.score"), "6");
  EXPECT_EQ(game.text("leaderboard.row2.player"), "Vale-1");
  EXPECT_EQ(game.text("leaderboard.row2.score"), "3");
}

/// Two installs of one player. The first signs in with `cloud` levels completed and makes the cloud copy; the
/// second, with `local` levels, signs in after it.
struct TwoInstalls {
  // The first install makes the account and uploads 50 coins, while the second holds 20, so a coin
  // total tells whose save won. The second is seeded but not started: the test starts it, and it
  // confirms the same account.
  TwoInstalls(int cloud, int local, bool secondCheckedBefore = false) {
    Map ahead = progress(cloud, 50);
    // JSON has no not-a-number, so this value tests how the upload writes one.
    ahead["spare"] = std::numeric_limits<double>::quiet_NaN();  // a key of no field
    first.seed(ahead);
    startSignedIn(first);
    Map keys = progress(local, 20);
    // With the check marked as done, signing in leaves the copy alone and the test can go straight
    // to the auto-save.
    if (secondCheckedBefore) keys["CloudCheck1"] = true;
    second.seed(keys);
  }

  // Declared first because both installs take their settings from it, and destroyed last, after
  // they are gone.
  Servers servers;
  Player first{servers.settings()};
  Player second{servers.settings()};
};

TEST(CloudSave, TheFirstSignInOfAnInstallTakesACopyThatIsAheadAndUploadsOtherwise) {
  struct Case {
    int cloud, local;
    bool takenOver;
  };
  // One case for each side of the comparison and one for a tie. With 8 against 8 the cloud is not
  // ahead, so the local save is uploaded and the copy goes from 50 coins to 20.
  for (const Case& c : {Case{12, 5, true}, Case{5, 12, false}, Case{8, 8, false}}) {
    SCOPED_TRACE(std::to_string(c.cloud) + " in the cloud, " + std::to_string(c.local) + " here");
    TwoInstalls installs(c.cloud, c.local);
    EXPECT_EQ(installs.servers.copy().at("totalCoins"), Value(50)) << "the first install made the copy";
    Driver& game = startSignedIn(installs.second);
    EXPECT_FALSE(game.shown("SYNC_POP")) << "this check never asks";
    const Map saved = installs.second.saved();
    EXPECT_EQ(saved.at("totalCoins"), Value(c.takenOver ? 50 : 20));
    EXPECT_EQ(game.field("LearderValue").toNumber(), c.takenOver ? c.cloud : c.local);
    EXPECT_EQ(installs.servers.copy().at("totalCoins"), Value(c.takenOver ? 50 : 20));
    if (!c.takenOver) continue;
    EXPECT_TRUE(installs.servers.copy().at("spare").isNull()) << "not-a-number travels as not saved";
    EXPECT_TRUE(lookup(saved, "spare").isNull());
  }
}

TEST(CloudSave, WronglyTypedValuesInATakenCopyLeaveTheirFieldsAlone) {
  TwoInstalls installs(1, 3);
  const GameServicesDatabase db = installs.servers.database();
  const auto profile = db.profiles().front().id;
  // The stored version is read first and just its content replaced, because a write that does not
  // start from the current version is refused as a conflict.
  SavedGame game = *db.savedGame(profile, std::string(CloudSave::kName));
  // The count of 40 is above the local 3, so the copy is taken over. Each value of the wrong type
  // is then passed over and its field keeps what it had, such as 20 for totalCoins.
  game.content = R"({"tcoin": "x", "LearderValue": "40", "totalCoins": "lots", "completed": 5, "Language": 7,
                     "StarArray": {"a": 1}, "NewTotalKeyCount": [1]})";
  ASSERT_FALSE(db.write(profile, game, 0));
  Driver& second = startSignedIn(installs.second);
  EXPECT_EQ(second.field("LearderValue").toNumber(), 40) << "the count as text is read as a number";
  EXPECT_EQ(second.field("totalCoins"), Value(20));
  EXPECT_EQ(second.field("Language"), Value("english"));
  EXPECT_EQ(installs.second.saved().at("totalCoins"), Value(20));
  // Opening the level selection shows that the game still works after a copy whose completed entry
  // was a plain number.
  second.tap("Titlepanel.start_mc");
  second.untilScreen("gameselection");
}

TEST(CloudSave, AnAutoSaveUploadsUnlessTheCloudIsAheadThenAsks) {
  struct Case {
    int cloud, local;
    bool asks;
  };
  for (const Case& c : {Case{12, 5, true}, Case{5, 12, false}, Case{8, 8, false}}) {
    SCOPED_TRACE(std::to_string(c.cloud) + " in the cloud, " + std::to_string(c.local) + " here");
    TwoInstalls installs(c.cloud, c.local, true);
    Driver& game = startSignedIn(installs.second);
    EXPECT_EQ(installs.servers.copy().at("totalCoins"), Value(50)) << "no check on an install that had one";
    earnACoin(game);
    EXPECT_EQ(game.shown("SYNC_POP"), c.asks);
    // The video adds one coin to the 20, so an upload shows 21. When the player is asked, the copy
    // keeps its 50 until a choice is made.
    EXPECT_EQ(installs.servers.copy().at("totalCoins"), Value(c.asks ? 50 : 21));
    if (!c.asks) continue;
    EXPECT_EQ(game.clip("SYNC_POP.cloud_alert")->frame(), 2);
    EXPECT_EQ(game.text("SYNC_POP.lvl_count"), std::to_string(c.cloud));
    EXPECT_EQ(game.text("SYNC_POP.lvl_count_local"), std::to_string(c.local));
    EXPECT_FALSE(game.shown("SYNC_POP.key1")) << "with all levels open there are no keys";

    // Choosing a side opens a second question, and nothing is replaced before that is answered
    // with yes.
    game.tap("SYNC_POP.LoadcloudSave");
    game.tap("SYNC_POP.alert.no");
    EXPECT_TRUE(game.shown("SYNC_POP")) << "no keeps the choice open";
    EXPECT_EQ(installs.second.saved().at("totalCoins"), Value(21));
    game.tap("SYNC_POP.LoadcloudSave");
    game.tap("SYNC_POP.alert.yes");
    game.wait(600ms);
    EXPECT_EQ(game.clip("RS_POP")->y(), 170) << "the restore toast";
    EXPECT_EQ(installs.second.saved().at("totalCoins"), Value(50));
    EXPECT_EQ(game.field("LearderValue").toNumber(), c.cloud);
  }
}

TEST(CloudSave, ACompletedLevelIsScoredAndUploaded) {
  Servers servers;
  Player player(servers.settings());
  startSignedInWithNothingDone(player);
  player.startLevel(1);
  player->solve();
  player->wait(1s);
  const Map copy = servers.copy();
  ASSERT_FALSE(copy.empty());
  // The seed had a count of 0, so the 1 comes from the level just solved.
  EXPECT_EQ(copy.at("LearderValue").toNumber(), 1);
  EXPECT_FALSE(lookup(*copy.at("completed").map(), slotKey(1)).isNull());
  const auto board = servers.database().leaderboard("levels-completed", 8);
  ASSERT_EQ(board.size(), 1U);
  EXPECT_EQ(board[0].score, 1);
}

TEST(CloudSave, LeavingALevelUploadsOnlyAfterPlayOrItsCompletion) {
  Servers servers;
  Player player(servers.settings());
  startSignedInWithNothingDone(player);

  player.startLevel(1);
  // A level opens on its start screen. Playing until the settings button shows makes the exit
  // count as leaving in play.
  player->levelPlayer().playUntil([&] { return player->shown("settings_btn"); });
  std::int64_t before = servers.revision();
  player->tap("settings_btn");
  player->tap("home_btn");
  player->untilScreen("gameselection");
  player->wait(2s);
  EXPECT_GT(servers.revision(), before) << "left in play";

  player->tap("levelpanel.a1");
  // An advert may come before the level, so either one ends the wait. It is closed before waiting
  // for the scene itself.
  player->until([&] { return player->scene() || player->shown("advert"); }, "the level");
  if (player->shown("advert")) player->tap("advert.close");
  player->until([&] { return player->scene().has_value(); }, "the level");
  player->solve();
  player->wait(2s);
  if (player->shown("Reward_Panel")) player->tap("Reward_Panel.claim");
  player->wait(2s);
  // Playing again returns to the start screen of the level, which is the state that the second
  // half needs.
  player->tap("playagnbtn1");
  if (player->shown("advert")) player->tap("advert.close");
  ASSERT_EQ(player->scene(), "start");
  // Lets the uploads caused by the completion finish before the revision is read. A late one would
  // look as if leaving had caused it.
  player->wait(2s);
  before = servers.revision();
  player->back();
  player->tap("exit_panel.exit_btn");
  player->untilScreen("Title");
  player->wait(2s);
  EXPECT_EQ(servers.revision(), before) << "left on its start screen";
}

TEST(CloudSave, AFailedLoadChangesNothingAndStopsNoLaterAutoSave) {
  TwoInstalls installs(5, 8, true);
  Driver& game = startSignedIn(installs.second);
  {
    // Held while the auto-save runs, so the copy cannot be loaded. The coin is still saved on the
    // install, as 21.
    const Lock lock(installs.servers.file);
    earnACoin(game);
    EXPECT_EQ(installs.second.saved().at("totalCoins"), Value(21));
  }
  // Read after the lock is released, since it would block this read too.
  EXPECT_EQ(installs.servers.copy().at("totalCoins"), Value(50));
  earnACoin(game);
  // Both coins arrive with the one upload: 20 and two videos make 22.
  EXPECT_EQ(installs.servers.copy().at("totalCoins"), Value(22)) << "the next auto-save still runs";
}

TEST(CloudSave, TheRetrievePopUpShowsAnErrorThatCanBeClosed) {
  TwoInstalls installs(5, 8, true);
  Driver& game = startSignedIn(installs.second);
  game.tap("Titlepanel.setting_mc");
  game.untilScreen("settingpanel");
  {
    // The lock covers just the first try, which therefore ends in the error text. The second tap
    // finds the file free.
    const Lock lock(installs.servers.file);
    game.tap("settingPanels.LoadcloudSave");
    game.wait(1s);
  }
  EXPECT_TRUE(game.shown("RT_POP.txt2"));
  game.tap("RT_POP.btnClose");
  EXPECT_FALSE(game.shown("RT_POP"));

  game.tap("settingPanels.LoadcloudSave");
  game.untilShown("SYNC_POP");
  // Frame 1 belongs to the manual retrieve and frame 2 to the auto-save. The question comes here
  // although the cloud, with 5 levels against 8, is behind.
  EXPECT_EQ(game.clip("SYNC_POP.cloud_alert")->frame(), 1) << "the manual retrieve always asks";
  EXPECT_FALSE(game.shown("RT_POP"));
  game.tap("SYNC_POP.LoadlocalSave");
  game.tap("SYNC_POP.alert.yes");
  game.wait(1s);
  // Keeping the local side uploads it, and 20 replaces the 50 of the first install.
  EXPECT_EQ(installs.servers.copy().at("totalCoins"), Value(20));
}

TEST(CloudSave, ACopyThatWouldNotLoadIsNeverTakenOver) {
  // The first copy claims 40 levels against the local 3 but has no completed map, the second is an
  // array, and the third does not parse. In each case the local save has to stay as it was.
  for (const std::string content : {R"({"LearderValue": 40, "totalCoins": 99})", R"([40, 99])", "{broken"}) {
    SCOPED_TRACE(content);
    TwoInstalls installs(1, 3);
    const GameServicesDatabase db = installs.servers.database();
    const auto profile = db.profiles().front().id;
    SavedGame game = *db.savedGame(profile, std::string(CloudSave::kName));
    game.content = content;
    ASSERT_FALSE(db.write(profile, game, 0));
    startSignedIn(installs.second);
    EXPECT_EQ(installs.second.saved().at("totalCoins"), Value(20));
    EXPECT_EQ(installs.second->field("LearderValue").toNumber(), 3);
  }
}

TEST(CloudSave, TwoDevicesSavingApartKeepTheLaterVersion) {
  // The second install's clock is a day behind, so the first one's version is the later one.
  TwoInstalls installs(5, 5, true);
  // Set before the start, so that what this install writes carries the earlier date.
  installs.second.date -= Millis(24 * 3600 * 1000);
  Driver& second = startSignedIn(installs.second);
  second.tap("Titlepanel.setting_mc");
  second.untilScreen("settingpanel");
  second.tap("settingPanels.LoadcloudSave");
  // From here the second install holds the version with 50 coins. The first one's save below makes
  // that version outdated.
  second.untilShown("SYNC_POP");  // opened the copy

  Driver& first = installs.first.launch();
  first.untilScreen("Title");
  first.wait(2s);
  earnACoin(first);
  ASSERT_EQ(installs.servers.copy().at("totalCoins"), Value(51));

  second.tap("SYNC_POP.LoadlocalSave");
  second.tap("SYNC_POP.alert.yes");
  second.wait(1s);
  // The upload of 20 meets the newer version and conflicts. The dates decide, and the one from the
  // slow clock loses.
  EXPECT_EQ(installs.servers.copy().at("totalCoins"), Value(51)) << "the later version won the conflict";
  second.tap("settingPanels.close_btn");
  second.untilScreen("Title");
  earnACoin(second);
  // This auto-save loads the current copy first, so there is no conflict and the dates play no
  // part. The counts are 5 and 5, and 20 plus one coin goes up.
  EXPECT_EQ(installs.servers.copy().at("totalCoins"), Value(21)) << "with equal counts this device uploads";
}

TEST(CloudSave, ADamagedServiceFileIsAServiceError) {
  Servers servers;
  // Written before any install starts, so the service has no usable file from the outset.
  std::ofstream(servers.file) << "this is not a database, but it is long enough to look like one";
  Player player(servers.settings());
  player.seed(progress(4, 30));
  Driver& game = player.toTitle();
  answerConsent(game);
  game.wait(2s);
  // A seeded install would normally be offered the chooser here. The error ends the automatic
  // sign-in without a message to close.
  EXPECT_FALSE(game.shown("accountChooser"));
  game.tap("Titlepanel.Leadbtn");
  // Asking for the sign-in by hand meets the same error. The game stays on its title screen and
  // the local save keeps its 30 coins.
  game.tap("loginpopup.loginBtn");
  game.wait(1s);
  EXPECT_FALSE(game.shown("accountChooser"));
  EXPECT_EQ(game.screen(), "Title");
  EXPECT_EQ(player.saved().at("totalCoins"), Value(30));
}

}  // namespace
}  // namespace nimbo::test
