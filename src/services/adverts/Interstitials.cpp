/*
 * Puts a full-screen advert before a level and sees that the level start goes on afterwards.
 * `comesBeforeLevel` decides whether the page waits; a failed load, a failed show and a dismissal
 * each end in `continueLevelStart`.
 */
#include "services/adverts/Interstitials.h"

#include <utility>

namespace nimbo {

void Interstitials::InitInterstitials(Advert& interstitial) {
  interstitial_ = &interstitial;
  interstitial.loaded.connect([this] {
    // Only a load that a level start waits for is shown at once; others stay in reserve.
    if (std::exchange(adloaded_, false)) funCalGoogleVideo();
  });
  interstitial.loadFailed.connect([this] {
    analytics_.logFullVideoRequestFailed();
    continueLevelStart();
  });
  interstitial.shown.connect([this] {
    analytics_.logFullVideoSuccessEvent();
    lifeCycle_.deActivate();
  });
  interstitial.showFailed.connect([this] { continueLevelStart(); });
  interstitial.dismissed.connect([this] {
    LoadInterstitials();
    lifeCycle_.continueFun();
    continueLevelStart();
  });
  LoadInterstitials();
}

bool Interstitials::comesBeforeLevel() {
  const bool ready = interstitial_ != nullptr && interstitial_->isLoaded();
  // Set afresh on each entry, so an old request does not linger. Before consent has been shown,
  // the level does not wait for an advert still to be loaded.
  adloaded_ = interstitial_ != nullptr && !ready && save_.consent_showed();
  if (!ready && !adloaded_) return false;
  funCalGoogleVideo();
  return true;
}

void Interstitials::funCalGoogleVideo() {
  sounds_.soundOff();
  if (interstitial_ != nullptr && interstitial_->isLoaded()) {
    interstitial_->show();
  } else {
    reload();
  }
}

void Interstitials::reload() {
  if (interstitial_ != nullptr && !interstitial_->isLoaded()) LoadInterstitials();
}

void Interstitials::LoadInterstitials() {
  analytics_.logFullVideoRequestEvent();
  interstitial_->load();
}

void Interstitials::continueLevelStart() const {
  // After an advert before a replay a level is already there, and nothing is loaded.
  if (host_.screen() == Screen::GamePage && host_.level() == nullptr) levelMayLoad();
}

}  // namespace nimbo
