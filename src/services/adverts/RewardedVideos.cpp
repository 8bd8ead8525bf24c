/*
 * Plays a video on request and keeps the next one loading. A request shows a loaded video, or sets
 * `IWantToSeeVideoNow_` so that the `loaded` handler shows it on arrival. The game pauses when the
 * video opens and goes on when it is dismissed.
 */
#include "services/adverts/RewardedVideos.h"

#include <utility>

namespace nimbo {
namespace {

constexpr Millis kShowDelay = 50ms;

}  // namespace

void RewardedVideos::InitRewarded(Advert& video) {
  rewardedVideoAd_ = &video;
  video.loaded.connect([this, &video] {
    if (std::exchange(IWantToSeeVideoNow_, false) && video.isLoaded()) video.show();
  });
  video.loadFailed.connect([this] { R_errorHandler(); });
  video.shown.connect([this] { R_openedHandler(); });
  video.showFailed.connect([this] { waitOver(); });
  video.rewarded.connect([this] { doWatchVideoAction(); });
  video.dismissed.connect([this, &video] {
    manager_.hideNoVideo();
    video.load();
    lifeCycle_.continueFun();
  });
  video.load();
}

void RewardedVideos::displayIncentivizedAd() {
  rewardbtnclk_ = true;
  analytics_.logRewardVideoClickedEvent(requestPlacement());
  scope_.after(kShowDelay, [this] { ShowRewarded(); });
}

const char* RewardedVideos::requestPlacement() const {
  // Without a level the request can only come from the shop; within one, the open panel tells the
  // source.
  if (host_.level() == nullptr) return "Shop_MC";
  if (isOpen("mcHintPuzzleContainer")) return "NoCoinPop_Hint";
  return isOpen("mcSkipPuzzleContainer") ? "NoCoinPop_Skip" : "Shop_Level";
}

void RewardedVideos::ShowRewarded() {
  if (rewardedVideoAd_ == nullptr) {
    // No advert was ever taken into use, so no event will end the wait: it ends here.
    waitOver();
    manager_.showNoVideo();
  } else if (rewardedVideoAd_->isLoaded()) {
    rewardedVideoAd_->show();
  } else {
    // Set before the load, whose `loaded` handler looks for it.
    IWantToSeeVideoNow_ = true;
    rewardedVideoAd_->load();
  }
}

void RewardedVideos::R_errorHandler() {
  // A failed load in the background stays silent; the panel answers only a player who asked. Until
  // consent has been shown the request stays noted, as the second operand is not evaluated.
  if (save_.consent_showed() && std::exchange(rewardbtnclk_, false)) manager_.showNoVideo();
}

void RewardedVideos::R_openedHandler() {
  lifeCycle_.deActivate();
  waitOver();
  analytics_.logRewardVideoOpenedEvent(isOpen("mcHintPuzzleContainer") ? "NoCoinPop_Hint"
                                       : isOpen("Reward_Panel")        ? "CoinPop_Reward"
                                                                       : "NoCoin_Shop");
}

}  // namespace nimbo
