#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/EconomyParts.h"
#include "drive/Finger.h"
#include "drive/HeadlessDevice.h"
#include "platform/net/HttpClient.h"
#include "support/Player.h"

namespace nimbo::test {
namespace {

using testing::ElementsAre;

// Switches off game services and push and says nothing of adverts, which the tests need for their
// rewarded videos.
const std::string kAdvertsOnly = "[services]\ngame_services = false\npush = false\n";

/// A level that only keeps what the host tells it: the balance it was last asked to show, and its
/// bookkeeping runs.
class StandInLevel final : public Level {
 public:
  explicit StandInLevel(const Wallet& wallet) : wallet_(wallet) {}

  ClipPtr root() const override { return root_; }
  std::string scene() const override { return scene_; }
  void showScene(std::string_view label) override { scene_ = label; }
  void getAccess(MapRef /*slot*/) override {}
  MapRef data() const override { return data_; }
  void resets() override {}
  void clear() override {}
  void removel() override {}
  void resume() override {}
  void unload() override {}
  // Fetches the balance when asked, so a change that nobody announces leaves shownCoins out of
  // date and the balance check notices.
  void updateCoins() override { shownCoins = wallet_.totalCoins(); }
  void SupFun() override { ++supFuns; }
  Clip* mcGameCong() const override { return nullptr; }
  int videoID1() const override { return puzzle; }
  int timeCount() const override { return 0; }
  Move nextMove() override { return Move::wait(); }

  // Starts at -1, which no test expects as a balance, so a level that was never told is noticed.
  int shownCoins = -1;
  int supFuns = 0;
  int puzzle = 0;

 private:
  const Wallet& wallet_;
  ClipPtr root_ = Clip::create(nullptr, "MainRefMc");
  MapRef data_ = makeMap({});
  std::string scene_ = "main1";
};

/// A player who has been to the title before and has done the tutorial.
struct Installation {
  // Seeds the save in the constructor, because the installation is built before the shell that
  // reads it.
  Installation() { player.seed({{"Tutvar", true}}); }
  Player player{kAdvertsOnly};
};

/// The whole game, built as the program builds it and with its parts in reach, on the game page with a
/// stand-in level, whose number the test sets.
class Economy : public testing::Test {
 protected:
  // Goes the way a player goes, as each screen prepares the next. The language panel and the
  // advert may or may not appear, so both are closed only if shown.
  Economy() {
    shell.host.show(Screen::Splash);
    until([&] { return shell.host.screen() == Screen::Declaration; });
    if (shown("privacy.langPop")) tap("privacy.langPop.cls");
    until([&] { return shell.host.screen() == Screen::Title; });
    tap("consentForm.accept");
    tap("Titlepanel.start_mc");
    until([&] { return shell.host.screen() == Screen::GameSelection; });
    tap("ch1");
    tap("levelpanel.a1");
    until([&] { return shell.host.level() != nullptr || shown("advert"); });
    if (shown("advert")) tap("advert.close");
    until([&] { return shell.host.level() != nullptr; });
    level = &static_cast<StandInLevel&>(shell.host.addLevel(std::make_unique<StandInLevel>(wallet())));
    // Forgets what starting up sent out, so links() reports only what a test causes. The analytics
    // are connected after this for the same reason.
    device.outgoing.clear();
    shell.analytics.sent.connect([this](const AnalyticsEvent& event) {
      if (event.name != "REW_AD_CLICK") sent.push_back(event.name + " " + event.params.at("item_id"));
    });
  }
  ~Economy() override {
    shell.host.removeLevel();
    device.scheduler().releaseDisposed();
  }

  void wait(Millis time) {
    const Millis end = device.scheduler().now() + time;
    while (device.scheduler().now() < end) step(end);
  }
  void until(const std::function<bool()>& holds) {
    // Sixty seconds of simulated time, not real time. A failed ASSERT leaves only this function,
    // so the caller carries on with its next line.
    const Millis end = device.scheduler().now() + 60s;
    while (!holds()) {
      ASSERT_LT(device.scheduler().now(), end) << "waited in vain";
      step(end);
    }
  }
  void tap(std::string_view path) {
    finger.tap(path);
    // Runs what the tap made due at this moment, without moving the clock further, so the caller
    // can check the result at once.
    device.scheduler().runUntil(device.scheduler().now());
  }
  // A path that leads nowhere counts as not shown. The two functions below follow the pointer
  // unchecked, so they need a clip that exists.
  bool shown(std::string_view path) const {
    const Clip* clip = findOnStage(shell.stage, path);
    return clip != nullptr && clip->shown();
  }
  int frameOf(std::string_view path) const { return findOnStage(shell.stage, path)->frame(); }
  std::string text(std::string_view path) const { return findOnStage(shell.stage, path)->text(); }

  Wallet& wallet() { return progression.wallet; }
  LevelHost& levelHost() { return progression.levelHost; }
  void setCoins(int coins) {
    // Writes the save directly and then has the wallet pass the balance on, so no purchase or
    // reward is involved.
    shell.save.totalCoins.set(coins);
    wallet().updateCoins();
  }
  /// Lets a rewarded video run to its end from the button given.
  void watchVideo(std::string_view button) {
    tap(button);
    until([&] { return shown("advert"); });
    // The advert can be closed with its reward only once it has run, and the second wait leaves
    // time for the coins to arrive.
    wait(5s);
    tap("advert.close");
    wait(1s);
  }
  std::vector<std::string> links() {
    std::vector<std::string> opened = only(Outgoing::Kind::Link, device.outgoing);
    // Empties the list, so each call returns only the links opened since the last one.
    device.outgoing.clear();
    return opened;
  }

  /// The balance is the same on disk, in the level and in each open panel that shows one.
  void expectBalanceEverywhere(int coins) {
    // Reads the file again rather than the save in memory, so a balance that was not written out
    // is caught. It is stored under two names, and both must agree.
    const Map saved = installation.player.saved();
    EXPECT_EQ(saved.at("totalCoins"), coins);
    EXPECT_EQ(saved.at("tcoin"), coins);
    EXPECT_EQ(level->shownCoins, coins);
    if (shown("mcEarnCoins")) {
      EXPECT_EQ(text("mcEarnCoins.shop.coinbox.cointxt"), std::to_string(coins));
    }
    if (shown("mcHintPuzzle")) {
      EXPECT_EQ(text("mcHintPuzzle.coint"), std::to_string(coins));
    }
  }
  void closeEverything() {
    // Hiding the panels would leave the waiting step in the till, and the next purchase of a test
    // could set it off.
    economy.till.forgetPendingStep();
    economy.hints.hide();
    economy.skips.hide();
    economy.solutions.hide();
    economy.shop.hide();
  }

  // Each member is built from those above it: the device runs the shell, the shell carries
  // progression, and the economy needs both. Keep the order, which also decides that they are
  // destroyed from the bottom up.
  Installation installation;
  HeadlessDevice device{today()};
  ShellParts shell{installation.player.options, device};
  ProgressionParts progression{shell};
  EconomyParts economy{shell, progression};
  Finger finger{shell.stage, [this](Millis time) { wait(time); }};
  StandInLevel* level = nullptr;
  std::vector<std::string> sent;  ///< Analytics events but those of adverts, with their item.

 private:
  void step(Millis limit) {
    Scheduler& scheduler = device.scheduler();
    // When the client had new requests to wait for, only the work due now is run. The answers are
    // thus dealt with before the clock moves, however long they really took.
    if (shell.http.awaitNewRequests()) return scheduler.runUntil(scheduler.now());
    // Stops at the next timer if that comes before the limit: with a limit of 5000 ms and a timer
    // at 1200 it goes to 1200, so requests begun there are seen by the next step. With no timer it
    // goes straight to the limit.
    scheduler.runUntil(std::min(limit, scheduler.nextDue().value_or(limit)));
  }
};

// PuzzleHint is asked for with ComeId::Text, and PuzzleVideo is the walkthrough of a single
// puzzle.
enum class Aid { RoomHint, ItemHint, PuzzleHint, PuzzleSkip, LevelSkip, Walkthrough, PuzzleVideo };

struct Outcome {
  bool granted = false;  ///< Called back with true, or the link opened.
  std::string panel;     ///< The host's panel left open, with its frame.
};

class PaidHelp : public Economy {
 protected:
  /// Asks as the level does: what is recorded already goes the free way. A panel that asks to confirm a
  /// purchase is confirmed.
  Outcome ask(Aid aid) {
    Outcome outcome;
    const HelpCallback answer = [&outcome](bool granted) { outcome.granted = granted; };
    const int number = shell.save.ssst();
    const auto hint = [&](int id, ComeId kind) {
      // Room hints have a list of their own; item and puzzle hints share the other. The same id
      // can therefore be bought once in each.
      const auto list = kind == ComeId::Room ? HelpRecord::SarrShownHint : HelpRecord::ZSarrShownHint;
      if (levelHost().isRecorded(list, levelPuzzleKey(number, id))) {
        levelHost().reduceHint(answer, number, id, kind);
      } else {
        levelHost().deductHintPuzzleCoins(answer, number, id, kind);
      }
    };
    // Frames 1 and 3 offer something to confirm. On the others, such as 2 for too few coins, it
    // taps nothing and the panel stays for the outcome. These purchases have no callback, so an
    // opened link is the proof.
    const auto confirm = [&](std::string_view panel, std::initializer_list<int> frames) {
      if (!shown(panel) || std::ranges::count(frames, frameOf(panel)) == 0) return;
      tap(std::string(panel) + ".btnConfirm");
      outcome.granted = !links().empty();
    };
    switch (aid) {
      case Aid::RoomHint:
        hint(3, ComeId::Room);
        break;
      case Aid::ItemHint:
        hint(3, ComeId::Item);
        break;
      case Aid::PuzzleHint:
        // The puzzle hint is asked for from the puzzle's own zoomed scene, and the main scene is
        // put back for the next request.
        level->showScene("zoom42");
        hint(402, ComeId::Text);
        level->showScene("main1");
        break;
      case Aid::PuzzleSkip:
        if (levelHost().isRecorded(HelpRecord::SSKarrShownHint, levelPuzzleKey(number, 2))) {
          levelHost().reduceSkip(number, 2, answer);
        } else {
          levelHost().deductSkipPuzzleCoins(number, 2, answer);
        }
        break;
      case Aid::LevelSkip:
        levelHost().skipThisLevel(number, answer);
        // Frame 1 asks for confirmation and frame 2 says that the coins are too few. There is no
        // free way here, since a level skip is not recorded as bought.
        if (shown("mcSkiplevel") && frameOf("mcSkiplevel") == 1) tap("mcSkiplevel.btnConfirm");
        break;
      case Aid::Walkthrough:
        levelHost().deductWalkthroughCoinsEvent();
        confirm("mcWalkthrough", {1, 3});
        break;
      case Aid::PuzzleVideo:
        level->puzzle = 1;
        levelHost().deductpuzzleskipEvent();
        confirm("mcPuzzlevideo", {1, 3});
        break;
    }
    // Looks after any confirmation, so a purchase that went through should leave this empty.
    for (const char* panel :
         {"mcHintPuzzle", "mcSkipPuzzle", "mcSkiplevel", "mcWalkthrough", "mcPuzzlevideo"}) {
      if (shown(panel)) outcome.panel = std::string(panel) + " " + std::to_string(frameOf(panel));
    }
    return outcome;
  }
};

TEST_F(PaidHelp, EachAidAtAFreeLevelWithExactlyEnoughOneShortAndAgain) {
  struct Row {
    Aid aid;
    int level;
    int coins;
    bool granted;
    int balance;
    std::string panel;
  };
  // In order: a repeat follows the purchase at the same level.
  const std::vector<Row> rows = {
      {Aid::RoomHint, 1, 0, true, 0, ""},
      {Aid::RoomHint, 5, 0, false, 0, "mcHintPuzzle 1"},
      {Aid::RoomHint, 5, 1, true, 0, ""},
      {Aid::RoomHint, 5, 0, true, 0, ""},
      {Aid::ItemHint, 5, 0, false, 0, "mcHintPuzzle 1"},  // the same id in the other list
      {Aid::ItemHint, 5, 1, true, 0, ""},
      {Aid::ItemHint, 5, 0, true, 0, ""},
      {Aid::PuzzleHint, 1, 0, true, 0, ""},
      {Aid::PuzzleHint, 5, 1, false, 1, "mcHintPuzzle 1"},
      {Aid::PuzzleHint, 5, 2, true, 0, ""},
      {Aid::PuzzleHint, 5, 0, true, 0, ""},
      {Aid::PuzzleSkip, 1, 0, true, 0, ""},
      {Aid::PuzzleSkip, 5, 4, false, 4, "mcSkipPuzzle 2"},
      {Aid::PuzzleSkip, 5, 5, true, 0, ""},
      {Aid::PuzzleSkip, 5, 0, true, 0, ""},
      {Aid::LevelSkip, 1, 4, false, 4, "mcSkiplevel 2"},  // never free
      {Aid::LevelSkip, 1, 5, true, 0, ""},
      {Aid::LevelSkip, 5, 4, false, 4, "mcSkiplevel 2"},
      {Aid::LevelSkip, 5, 5, true, 0, ""},
      {Aid::LevelSkip, 5, 5, true, 0, ""},  // paid again
      {Aid::Walkthrough, 1, 9, false, 9, "mcWalkthrough 2"},
      {Aid::Walkthrough, 1, 10, true, 0, ""},
      {Aid::Walkthrough, 1, 0, true, 0, ""},
      {Aid::Walkthrough, 5, 10, true, 0, ""},
      {Aid::PuzzleVideo, 31, 0, false, 0, "mcPuzzlevideo 4"},  // free, but there is no video to open
      {Aid::PuzzleVideo, 36, 3, false, 3, "mcPuzzlevideo 2"},
      {Aid::PuzzleVideo, 36, 4, true, 0, ""},
      {Aid::PuzzleVideo, 36, 0, true, 0, ""},
  };
  for (std::size_t index = 0; index < rows.size(); ++index) {
    const Row& row = rows[index];
    SCOPED_TRACE("row " + std::to_string(index + 1));
    shell.save.ssst.set(row.level);
    // The balance is set anew for each row, so only the records of earlier purchases carry over
    // from row to row.
    setCoins(row.coins);
    const Outcome outcome = ask(row.aid);
    EXPECT_EQ(outcome.granted, row.granted);
    EXPECT_EQ(outcome.panel, row.panel);
    expectBalanceEverywhere(row.balance);
    closeEverything();
  }
  const Map saved = installation.player.saved();
  // A key is the level followed by the id, so "13" is id 3 at level 1 and "53" the same id at
  // level 5. The free ones of level 1 are recorded too.
  EXPECT_THAT(*saved.at("SarrShownHint").list(), ElementsAre("13", "53"));
  EXPECT_THAT(*saved.at("ZSarrShownHint").list(), ElementsAre("53", "1402", "5402"));
  EXPECT_THAT(*saved.at("SSKarrShownHint").list(), ElementsAre("12", "52"));
  // These lists are indexed by level and hold the level's own number once bought. The puzzle
  // videos have a further list inside, indexed by puzzle.
  EXPECT_EQ(lookup(*saved.at("arrWalkthroughEnabled").list(), 5), 5);
  EXPECT_EQ(lookup(*lookup(*saved.at("arrpuzzlevideothroughEnabled").list(), 36).list(), 1), 36);
  EXPECT_EQ(lookup(*lookup(*saved.at("arrpuzzlevideothroughEnabled").list(), 31).list(), 1), "")
      << "a video that does not exist is not sold";
  // The puzzle skip at level 1 cost nothing but still sends its event. The other three are the
  // walkthroughs of levels 1 and 5 and the puzzle video of level 36.
  EXPECT_THAT(sent, ElementsAre("PUZZLESKIPCOINS_SPENT 1", "PUZZLESKIPCOINS_SPENT 5",
                                "REWARDED_AD_OPEN WALKTHROUGH_SEEN", "REWARDED_AD_OPEN WALKTHROUGH_SEEN",
                                "REWARDED_AD_OPEN WALKTHROUGH_SEEN"))
      << "once for each purchase, and none for what is free because it was bought";
}

TEST_F(PaidHelp, AHintGrantedWhileTheNotEnoughPanelIsOpenClosesIt) {
  shell.save.ssst.set(5);
  setCoins(0);
  ASSERT_EQ(ask(Aid::RoomHint).panel, "mcHintPuzzle 1");
  setCoins(1);  // the first request's panel is still open
  // The item list does not have id 3 yet, so this is a new purchase at a price of 1 and not a
  // repeat of the room hint.
  const Outcome outcome = ask(Aid::ItemHint);
  EXPECT_TRUE(outcome.granted);
  EXPECT_EQ(outcome.panel, "");
  expectBalanceEverywhere(0);
}

TEST_F(PaidHelp, TheDontAskBoxBuysAtOnceButNeverSkipsWhatIsBoughtOrUnaffordable) {
  shell.save.ssst.set(40);
  // Enough for two walkthroughs at 10 each with 5 left over, so the third level below cannot be
  // paid for.
  setCoins(25);
  levelHost().deductWalkthroughCoinsEvent();
  tap("mcWalkthrough.chk_box");
  // Saved by the tap itself, before anything is bought.
  EXPECT_EQ(installation.player.saved().at("dontshow_videovar"), true);
  tap("mcWalkthrough.btnConfirm");
  EXPECT_EQ(links().size(), 1U);
  levelHost().deductWalkthroughCoinsEvent();
  // Level 40 is bought already, so its panel appears on frame 3 in spite of the ticked box.
  EXPECT_EQ(frameOf("mcWalkthrough"), 3);
  closeEverything();

  shell.save.ssst.set(41);
  levelHost().deductWalkthroughCoinsEvent();
  // Level 41 is new and 15 coins are enough, so the purchase goes through without a panel and
  // leaves 5.
  EXPECT_FALSE(shown("mcWalkthrough"));
  EXPECT_THAT(links(), ElementsAre(testing::HasSubstr("41")));
  shell.save.ssst.set(42);
  levelHost().deductWalkthroughCoinsEvent();
  // With 5 coins the box cannot help: the panel has to say that they are too few.
  EXPECT_EQ(frameOf("mcWalkthrough"), 2);
  expectBalanceEverywhere(5);

  // The puzzle videos' box lasts until the title screen.
  shell.save.ssst.set(36);
  setCoins(8);
  level->puzzle = 1;
  levelHost().deductpuzzleskipEvent();
  tap("mcPuzzlevideo.chk_box");
  EXPECT_TRUE(shell.save.dontshow_puzzlevar());
  closeEverything();
  // The title screen clears this choice, unlike the one for walkthroughs, which is in the save.
  shell.host.show(Screen::Title);
  EXPECT_FALSE(shell.save.dontshow_puzzlevar());
}

TEST_F(Economy, EachWaitingStepResumesOnceVideosBringEnoughCoins) {
  shell.save.ssst.set(5);
  // The number of the step that the till keeps while the player earns coins; 0 means that none is
  // waiting.
  const auto code = [this] { return static_cast<int>(economy.till.sselectedState()); };
  std::vector<std::string> answers;
  const auto answer = [&answers](std::string_view aid) {
    // Keeps a view of the name and not a copy, which works because the names passed are string
    // literals.
    return
        [&answers, aid](bool granted) { answers.push_back(std::string(aid) + (granted ? " yes" : " no")); };
  };

  // The hint panel sends the player to the shop.
  setCoins(0);
  levelHost().deductHintPuzzleCoins(answer("hint"), 5, 3, ComeId::Room);
  tap("mcHintPuzzle.btnConfirm");
  EXPECT_TRUE(shown("mcEarnCoins"));
  EXPECT_EQ(code(), 203);
  // One video brings 1 coin, which is the price of this hint, so the shop closes and the step is
  // done.
  watchVideo("shop.cp1");
  EXPECT_FALSE(shown("mcEarnCoins"));
  EXPECT_EQ(code(), 0);
  // The level is told through SupFun and its callback is not used. The coin stays in the balance,
  // so resuming a hint does not spend it.
  EXPECT_EQ(level->supFuns, 1);
  expectBalanceEverywhere(1);

  // A video from the hint panel itself, at a price of 1 and then of 2.
  setCoins(0);
  levelHost().deductHintPuzzleCoins(answer("hint"), 5, 4, ComeId::Room);
  watchVideo("mcHintPuzzle.adbtn");
  EXPECT_FALSE(shown("mcHintPuzzle"));
  EXPECT_EQ(code(), 0);
  EXPECT_EQ(level->supFuns, 2);
  level->showScene("zoom42");
  setCoins(0);
  levelHost().deductHintPuzzleCoins(answer("hint"), 5, 402, ComeId::Text);
  watchVideo("mcHintPuzzle.adbtn");
  EXPECT_FALSE(shown("mcHintPuzzle"));
  // One coin of the two needed: the hint panel has closed, but the step still waits and the level
  // has not been told.
  EXPECT_EQ(code(), 2);
  EXPECT_EQ(level->supFuns, 2);
  // Opens the shop by itself without replacing the waiting step, so the second coin completes it.
  levelHost().earnCoins(0);
  watchVideo("shop.cp1");
  EXPECT_FALSE(shown("mcEarnCoins"));
  EXPECT_EQ(code(), 0);
  EXPECT_EQ(level->supFuns, 3);
  expectBalanceEverywhere(2);
  level->showScene("main1");

  // A puzzle skip goes through by itself.
  setCoins(4);
  levelHost().deductSkipPuzzleCoins(5, 3, answer("puzzle skip"));
  tap("mcSkipPuzzle.btnConfirm");
  EXPECT_EQ(code(), 201);
  watchVideo("shop.cp1");
  EXPECT_FALSE(shown("mcEarnCoins"));
  EXPECT_EQ(code(), 0);
  expectBalanceEverywhere(0);

  // The level-skip panel comes back and waits for the player.
  setCoins(3);
  levelHost().skipThisLevel(5, answer("level skip"));
  tap("mcSkiplevel.btnConfirm");
  EXPECT_EQ(code(), 202);
  watchVideo("shop.cp1");
  EXPECT_TRUE(shown("mcEarnCoins"));
  EXPECT_EQ(code(), 202);
  expectBalanceEverywhere(4);
  watchVideo("shop.cp1");
  EXPECT_FALSE(shown("mcEarnCoins"));
  EXPECT_EQ(code(), 0);
  // Unlike the puzzle skip, nothing has been spent yet: the panel asks again and the 5 coins go
  // only when the player confirms.
  EXPECT_EQ(frameOf("mcSkiplevel"), 1);
  expectBalanceEverywhere(5);
  tap("mcSkiplevel.btnConfirm");
  expectBalanceEverywhere(0);

  // The three hints are missing here because they resumed through SupFun.
  EXPECT_THAT(answers, ElementsAre("puzzle skip yes", "level skip yes"));
  EXPECT_THAT(*installation.player.saved().at("SSKarrShownHint").list(), ElementsAre("53"));
}

TEST_F(Economy, LeavingTheLevelDropsTheWaitingStep) {
  shell.save.ssst.set(5);
  // One coin short again, so a single video would complete the skip if it were still waiting.
  setCoins(4);
  bool answered = false;
  levelHost().deductSkipPuzzleCoins(5, 1, [&answered](bool) { answered = true; });
  tap("mcSkipPuzzle.btnConfirm");
  // Leaves for the menu while the shop is open for the skip.
  progression.flow.MainMenu1();
  wait(1s);
  EXPECT_EQ(economy.till.sselectedState(), PendingStep::None);
  // Opens the shop from the map, where no purchase is behind it.
  progression.map.coinsWanted();
  watchVideo("shop.cp1");
  EXPECT_TRUE(shown("mcEarnCoins")) << "nothing resumed, so the shop stays";
  EXPECT_FALSE(answered);
  // The 4 coins and the video's 1 are all there, so the skip that was dropped did not take its
  // price.
  EXPECT_EQ(installation.player.saved().at("totalCoins"), 5);
}

}  // namespace
}  // namespace nimbo::test
