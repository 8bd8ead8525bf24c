/*
 * Drives the sign-in to a game service through a hand-operated service, with no screens of a full
 * game run. The scripted service only records what is asked of it. Its answers come when a test
 * raises one of its signals, such as `initialised`, `signInSucceeded` or `signedOut`. An `Install`
 * joins that service to a save, a stage and a scheduler, and time moves only when a test passes
 * it.
 */
#include <gmock/gmock.h>

#include "platform/packages/Package.h"
#include "services/games/GameSignIn.h"
#include "support/Folders.h"

namespace nimbo::test {
namespace {

/// A game service whose answers the test gives by hand.
struct ScriptedService : GameService {
  bool isSignedIn() const override { return signedIn; }
  bool offersSavedGames() const override { return true; }
  bool offersLeaderboards() const override { return true; }
  void initialise() override { ++initialisations; }
  void signIn(bool automatic) override { signIns.push_back(automatic); }
  void signOut() override { ++signOuts; }
  void loadPlayer() override {}
  void submitScore(const std::string& board, double score) override { scores.emplace_back(board, score); }
  void showLeaderboard(const std::string&) override { ++boards; }
  void listSavedGames(Listed) override {}
  void open(const std::string&, Opened) override {}
  void create(const std::string&, Created) override {}
  void save(const SavedGame&, Written) override {}
  void resolve(const std::string&, const SavedGame&, Resolved) override {}

  // Changes only by hand: `signIn` and `signOut` record the call and leave this as it was. A test
  // therefore sets it before raising the matching signal, so that code asking during the signal
  // sees the new state.
  bool signedIn = false;
  int initialisations = 0;
  std::vector<bool> signIns;  ///< Whether each was automatic.
  int signOuts = 0;
  std::vector<std::pair<std::string, double>> scores;
  int boards = 0;
};

ClassSpace hostClasses() {
  ClassSpace classes;
  classes.add(Package::fromFile(buildFolder() / "share/nimbovale/host.zip"));
  return classes;
}

/// The sign-in on a host of its own, whose start-up screens the test enters.
struct Install {
  /// A start after `startsBefore` others, with the service's answer before or after the counter is raised.
  void start(std::uint32_t startsBefore, bool answerAfterCounter) {
    save_.SessionNumber.set(startsBefore);
    host_.show(Screen::Declaration);
    host_.show(Screen::GameServices);
    // Entering the two screens must have initialised the service exactly once before an answer
    // makes sense. The assertion also needs a function that returns void, which is why this helper
    // returns nothing.
    ASSERT_EQ(service_.initialisations, 1);
    if (!answerAfterCounter) service_.initialised();
    save_.SessionNumber.add(1);  // what "promote" does
    if (answerAfterCounter) service_.initialised();
  }
  void pass(Millis span) { scheduler_.runUntil(scheduler_.now() + span); }

  // The order of these members matters: each is built from ones above it, and they are destroyed
  // in reverse. The folder thus outlives the storage in it, and the sign-in goes before the
  // service it points to.
  TemporaryFolder folder_;
  Storage storage_{folder_.path()};
  Scheduler scheduler_;
  Stage stage_{scheduler_};
  ClassSpace classes_ = hostClasses();
  HostRoot host_{stage_, classes_};
  MainSave save_{storage_};
  ScriptedService service_;
  GameSignIn signIn_{host_, save_, &service_, "levels"};
};

TEST(SignInAtStart, NeverOnTheFirstStartAndOnceOnLaterOnesWhicheverComesFirst) {
  // The counter's value at the answer does not settle the matter. A first start answered after the
  // raise and a second start answered before it both find 1, yet only the second may sign in.
  for (const bool after : {false, true}) {
    SCOPED_TRACE(after ? "the service answers after the counter" : "the service answers before the counter");
    Install first;
    first.start(0, after);
    EXPECT_THAT(first.service_.signIns, testing::IsEmpty());
    Install second;
    second.start(1, after);
    EXPECT_THAT(second.service_.signIns, testing::ElementsAre(true)) << "one automatic sign-in";
  }
}

TEST(SignInAtStart, ASwitchOfAccountSignsOutAndInAgain) {
  Install install;
  install.start(3, false);
  auto& service_ = install.service_;
  auto& signIn_ = install.signIn_;
  auto& save_ = install.save_;
  service_.signedIn = true;
  service_.signInSucceeded();
  EXPECT_TRUE(signIn_.isConnectedToGames());
  EXPECT_TRUE(save_.CloudCheck1());
  // A successful sign-in also submits one score, with no further call from the test.
  ASSERT_EQ(service_.scores.size(), 1U);

  signIn_.SwitchBetweenAccounts();
  EXPECT_EQ(service_.signOuts, 1);
  service_.signedIn = false;
  service_.signedOut();
  EXPECT_TRUE(signIn_.isSignInFailed()) << "auto-saves stop until the next sign-in";
  EXPECT_TRUE(signIn_.isConnectedToGames()) << "but the run was connected once";
  // The new sign-in is due 250 ms after the sign-out is reported: at 249 ms the list still holds
  // only the automatic one from start-up, and one more millisecond adds the second.
  install.pass(249ms);
  EXPECT_EQ(service_.signIns.size(), 1U);
  install.pass(1ms);
  EXPECT_THAT(service_.signIns, testing::ElementsAre(true, false)) << "the player chooses again";

  signIn_.SwitchBetweenAccounts();
  EXPECT_EQ(service_.signOuts, 1) << "signed out, the switch only shows the prompt";
  EXPECT_TRUE(install.host_.at("loginpopup").visible());
}

}  // namespace
}  // namespace nimbo::test
