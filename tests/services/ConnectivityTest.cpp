/*
 * Tests how the app notices that the network is gone or back, with real requests to a local server
 * and game time that is moved by hand. The fixture switches the server's answer and counts three
 * signals: reconnection, auto-save and snapshot check. The app monitor runs on from the Network
 * screen, whereas a probe is started by a call and ends with an answer or with its window. The
 * last test runs a bare monitor against an address that refuses connections.
 */
#include <gmock/gmock.h>

#include "platform/packages/Package.h"
#include "platform/time/Scheduler.h"
#include "services/network/Connectivity.h"
#include "support/Folders.h"
#include "support/TestServer.h"

namespace nimbo::test {
namespace {

ClassSpace hostClasses() {
  ClassSpace classes;
  classes.add(Package::fromFile(buildFolder() / "share/nimbovale/host.zip"));
  return classes;
}

/// The monitors on a host of their own, watching an address of the test's server.
class Net : public testing::Test {
 protected:
  // The answer is set and the handlers are connected before the Network screen is shown, so
  // signals from the first check onwards are counted.
  Net() {
    up(true);
    net_.reconnected.connect([this] { ++reconnections_; });
    net_.AutoSave.connect([this] { ++saves_; });
    net_.AutoCheckSnapShot.connect([this] { ++checks_; });
    net_.isConnectedToGames = [this] { return signedIn_; };
    host_.show(Screen::Network);
    pass(100ms);
  }

  // A 404 stands for an outage: the server still answers, but the monitors take that answer as
  // unreachable.
  void up(bool reachable) { server_.reply("up", {.status = reachable ? 200 : 404, .body = "x"}); }

  /// Lets game time pass, giving every request the time to end.
  void pass(Millis span) {
    // Game time moves in steps of at most 50 ms, and before each step the open requests get up to
    // 5 s to finish. A single jump could run past a window before the reply had arrived. A span of
    // 100 ms takes two steps.
    const Millis end = scheduler_.now() + span;
    do {
      http_.awaitNewRequests(5s);
      scheduler_.runUntil(std::min(end, scheduler_.now() + 50ms));
    } while (scheduler_.now() < end);
    // Delivers the replies to requests made in the last step, without moving the time on.
    http_.awaitNewRequests(5s);
    scheduler_.runUntil(scheduler_.now());
  }

  TestServer server_;
  Scheduler scheduler_;
  Stage stage_{scheduler_};
  ClassSpace classes_ = hostClasses();
  HostRoot host_{stage_, classes_};
  HttpClient http_{scheduler_};
  Connectivity net_{host_, http_, server_.address() + "up"};
  // Read through the handler at each question, so a test can change it while the monitors exist.
  bool signedIn_ = true;

 public:
  // Public because the probe cases below name these counters from outside the class.
  int reconnections_ = 0;
  int saves_ = 0;
  int checks_ = 0;
};

TEST_F(Net, TheAppMonitorMarksAnOutageAndAsksForAnAdvertOnlyOnceTheNetworkIsBack) {
  ASSERT_NE(net_.appMonitor(), nullptr);
  EXPECT_TRUE(net_.appMonitor()->running());
  EXPECT_FALSE(net_.isNetworkFailed());
  pass(ReachabilityMonitor::kInterval * 3);
  EXPECT_EQ(reconnections_, 0);  // Reachable all along.
  EXPECT_GE(server_.requests("up"), 3);

  up(false);
  // Two intervals make sure that a check falls after the switch, wherever in its cycle the monitor
  // stands.
  pass(ReachabilityMonitor::kInterval * 2);
  EXPECT_TRUE(net_.isNetworkFailed());
  EXPECT_EQ(reconnections_, 0);
  host_.at("internetPopup").show();
  up(true);
  pass(ReachabilityMonitor::kInterval * 2);
  EXPECT_FALSE(net_.isNetworkFailed());
  EXPECT_EQ(reconnections_, 1);
  EXPECT_FALSE(host_.at("internetPopup").visible());
  // Further good checks add nothing: the signal marks the change from failed to reachable.
  pass(ReachabilityMonitor::kInterval * 3);
  EXPECT_EQ(reconnections_, 1);
}

TEST_F(Net, TheNetworkBackHidesTheGamePagesLoadingErrorButNotItsRetry) {
  host_.show(Screen::GamePage);
  pass(100ms);
  for (const char* name : {"txtInfo1", "refresBtn", "weak"}) host_.at("loadingScreen").at(name).show();
  up(false);
  pass(ReachabilityMonitor::kInterval * 2);
  EXPECT_TRUE(host_.at("loadingScreen.txtInfo1").visible());
  up(true);
  pass(ReachabilityMonitor::kInterval * 2);
  EXPECT_FALSE(host_.at("loadingScreen.txtInfo1").visible());
  EXPECT_TRUE(host_.at("loadingScreen.refresBtn").visible());
  EXPECT_TRUE(host_.at("loadingScreen.weak").visible());
}

/// Each probe, with the signal that it leads to.
struct ProbeCase {
  const char* name;
  void (Connectivity::*start)();
  // The counter that the probe has to raise, followed by the one it must leave at zero.
  int Net::*outcome;
  int Net::*other;
};

class Probes : public Net, public testing::WithParamInterface<ProbeCase> {
 protected:
  void probe() { (net_.*GetParam().start)(); }
  int outcome() const { return this->*GetParam().outcome; }
  int other() const { return this->*GetParam().other; }
};

TEST_P(Probes, RunTheCloudOperationAsSoonAsTheNetworkAnswers) {
  probe();
  pass(100ms);
  EXPECT_EQ(outcome(), 1);
  EXPECT_EQ(other(), 0);
  pass(Connectivity::kWindow * 3);
  EXPECT_EQ(outcome(), 1);  // The probe stopped with its answer.
  probe();
  pass(100ms);
  EXPECT_EQ(outcome(), 2);
}

TEST_P(Probes, GiveUpSilentlyWhenTheNetworkStaysAwayForTheirWindow) {
  up(false);
  probe();
  // Stops 200 ms short of the window's end, and the next 400 ms cross it.
  pass(Connectivity::kWindow - 200ms);
  EXPECT_EQ(outcome(), 0);
  pass(400ms);
  up(true);
  pass(ReachabilityMonitor::kInterval * 3);
  EXPECT_EQ(outcome(), 0);  // Stopped at the end of the window; nothing is tried again.
}

TEST_P(Probes, OverlappingCallsEndWithTheWindowOfTheFirst) {
  up(false);
  probe();
  pass(2000ms);
  // This call comes at 2000 ms and the network returns at 3200 ms. A window restarted here could
  // still be open then and would raise the counter.
  probe();
  pass(1200ms);  // The first window is over.
  up(true);
  pass(ReachabilityMonitor::kInterval * 2);
  EXPECT_EQ(outcome(), 0);
  // A window left over from an earlier call does not cut a later probe short.
  up(false);
  probe();
  pass(1000ms);
  probe();
  pass(2500ms);
  up(true);
  pass(ReachabilityMonitor::kInterval);
  EXPECT_EQ(outcome(), 0);
  // A fresh call after both earlier windows gets an answer as usual.
  probe();
  pass(100ms);
  EXPECT_EQ(outcome(), 1);
}

TEST_P(Probes, WaitForASignInDuringTheRun) {
  // The network is up throughout, so the missing sign-in alone holds the signal back for the whole
  // window.
  signedIn_ = false;
  probe();
  pass(Connectivity::kWindow);
  EXPECT_EQ(outcome(), 0);
  signedIn_ = true;
  probe();
  pass(100ms);
  EXPECT_EQ(outcome(), 1);
}

// The names cross over: CheckNetBeforeSave leads to the AutoSave signal, and
// CheckNetBeforeAutoSave to the snapshot check. Each case watches the other's counter to catch a
// mix-up.
INSTANTIATE_TEST_SUITE_P(Connectivity, Probes,
                         testing::Values(ProbeCase{"BeforeSave", &Connectivity::CheckNetBeforeSave,
                                                   &Net::saves_, &Net::checks_},
                                         ProbeCase{"BeforeCheck", &Connectivity::CheckNetBeforeAutoSave,
                                                   &Net::checks_, &Net::saves_}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Reachability, ARefusedAddressIsUnreachable) {
  Scheduler scheduler;
  Stage stage(scheduler);
  HttpClient http(scheduler);
  ReachabilityMonitor monitor(stage, http, TestServer::refusingAddress());
  std::vector<bool> reports;
  monitor.status.connect([&](bool reachable) { reports.push_back(reachable); });
  monitor.start();
  for (int step = 0; step < 3; ++step) {
    http.awaitNewRequests(5s);
    scheduler.runUntil(scheduler.now() + ReachabilityMonitor::kInterval);
  }
  // Three intervals with the same result give one report, because a monitor reports changes and
  // its first result.
  EXPECT_THAT(reports, testing::ElementsAre(false));
  monitor.stop();
  monitor.start();
  http.awaitNewRequests(5s);
  scheduler.runUntil(scheduler.now());
  EXPECT_THAT(reports, testing::ElementsAre(false, false));  // A start reports anew.
}

}  // namespace
}  // namespace nimbo::test
