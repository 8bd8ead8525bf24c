#pragma once

#include "services/adverts/AdvertManager.h"
#include "shell/LifeCycle.h"
#include "shell/analytics/AnalyticsEvents.h"

namespace nimbo {

/// The adverts that the player chooses to watch for a reward. It pauses the game around each and
/// reports from where it was asked for; what the reward is, is decided elsewhere.
class RewardedVideos {
 public:
  RewardedVideos(HostRoot& host, const SavedFields& save, LifeCycle& lifeCycle, AdvertManager& manager,
                 const AnalyticsEvents& analytics)
      : host_(host),
        save_(save),
        lifeCycle_(lifeCycle),
        manager_(manager),
        analytics_(analytics),
        scope_(host.stage()) {}

  /// A video has been watched to its end.
  Signal<> doWatchVideoAction;
  /// The request has been answered, with a video or without.
  Signal<> waitOver;

  /// Takes the advert into use and asks for its first load.
  void InitRewarded(Advert& video);
  /// The player asks for a video.
  void displayIncentivizedAd();

 private:
  void ShowRewarded();
  void R_errorHandler();
  void R_openedHandler();
  const char* requestPlacement() const;
  bool isOpen(std::string_view panel) const { return host_.at(panel).visible(); }

  HostRoot& host_;
  const SavedFields& save_;
  LifeCycle& lifeCycle_;
  AdvertManager& manager_;
  const AnalyticsEvents& analytics_;
  Scope scope_;
  Advert* rewardedVideoAd_ = nullptr;
  bool rewardbtnclk_ = false;  ///< A video was asked for since the no-video panel last showed.
  bool IWantToSeeVideoNow_ = false;
};

}  // namespace nimbo
