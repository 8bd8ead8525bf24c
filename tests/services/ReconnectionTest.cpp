/*
 * Checks that regaining the network leads to a new request for an interstitial, but only when none
 * is loaded. A local server plays the reachability address: a 404 stands for an outage and a
 * normal body for a connection. The fake adverts count load requests, and the count is read after
 * each change of the server's answer.
 */
#include <gmock/gmock.h>

#include "services/adverts/AdvertService.h"
#include "services/network/ReachabilityMonitor.h"
#include "support/Player.h"
#include "support/TestServer.h"

namespace nimbo::test {
namespace {

/// An interstitial that never loads by itself, and a consent that is not required.
struct IdleAdverts : AdvertService, Advert {
  // The service is its own interstitial, so `loads` counts interstitial requests alone; the
  // rewarded video is a separate object whose loads are not counted.
  Advert& interstitial(const std::string&) override { return *this; }
  Advert& rewardedVideo(const std::string&) override { return video; }
  void setMuted(bool) override {}
  void load() override { ++loads; }
  bool isLoaded() const override { return ready; }
  void show() override {}

  struct : Advert {
    void load() override {}
    bool isLoaded() const override { return false; }
    void show() override {}
  } video;
  bool ready = false;
  int loads = 0;
};

struct NoConsentNeeded : ConsentService {
  void requestUpdate(Answer answer) override { answer(true); }
  ConsentStatus status() const override { return ConsentStatus::NotRequired; }
  bool isFormAvailable() const override { return false; }
  void loadForm(Answer) override {}
  void showForm(std::function<void()>) override {}
};

TEST(Reconnection, AnInterstitialIsAskedForWhenTheNetworkComesBackAndNoneIsLoaded) {
  TestServer server;
  server.reply("up", {.body = "x"});
  Player player("[services]\ngame_services = false\npush = false\n[servers]\nreachability = \"" +
                server.address() + "up\"\n");
  auto adverts = std::make_shared<IdleAdverts>();
  player.options.adverts = adverts;
  player.options.consent = std::make_shared<NoConsentNeeded>();
  player.toTitle().wait(1s);
  ASSERT_EQ(adverts->loads, 1);  // The first request, at set-up.
  // Twice the monitor's interval, so that a check falls within each wait after the server's answer
  // changes.
  constexpr Millis kTurn = ReachabilityMonitor::kInterval * 2;

  server.reply("up", {.status = 404});
  player->wait(kTurn);
  EXPECT_EQ(adverts->loads, 1);
  server.reply("up", {.body = "x"});
  player->wait(kTurn);
  EXPECT_EQ(adverts->loads, 2);
  player->wait(kTurn);
  EXPECT_EQ(adverts->loads, 2);  // No outage in between.

  // `load` never sets this flag, so up to here the fake has reported no advert ready, even after
  // two requests.
  adverts->ready = true;
  server.reply("up", {.status = 404});
  player->wait(kTurn);
  server.reply("up", {.body = "x"});
  player->wait(kTurn);
  EXPECT_EQ(adverts->loads, 2);  // One is loaded already.
}

}  // namespace
}  // namespace nimbo::test
