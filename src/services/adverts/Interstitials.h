#pragma once

#include "services/adverts/AdvertService.h"
#include "shell/HostRoot.h"
#include "shell/LifeCycle.h"
#include "shell/Sounds.h"
#include "shell/analytics/AnalyticsEvents.h"

namespace nimbo {

/// The full-screen advert before a level and before a replay. Whatever becomes of it, a waiting level
/// start goes on.
class Interstitials {
 public:
  Interstitials(HostRoot& host, const SavedFields& save, Sounds& sounds, LifeCycle& lifeCycle,
                const AnalyticsEvents& analytics)
      : host_(host), save_(save), sounds_(sounds), lifeCycle_(lifeCycle), analytics_(analytics) {}

  /// The game page has no more reason to wait and is to load its level.
  Signal<> levelMayLoad;

  /// Takes the advert into use and asks for its first load.
  void InitInterstitials(Advert& interstitial);

  /// The game page has been entered: returns whether its level has to wait for an advert.
  bool comesBeforeLevel();
  /// Shows the advert if it is loaded, else asks for one.
  void funCalGoogleVideo();
  /// After an outage: asks for an advert unless one is loaded.
  void reload();

 private:
  void LoadInterstitials();
  void continueLevelStart() const;

  HostRoot& host_;
  const SavedFields& save_;
  Sounds& sounds_;
  LifeCycle& lifeCycle_;
  const AnalyticsEvents& analytics_;
  Advert* interstitial_ = nullptr;
  bool adloaded_ = false;  ///< A level start has asked for the advert, which is to show as soon as it loads.
};

}  // namespace nimbo
