#pragma once

#include "services/adverts/AdvertService.h"
#include "shell/HostRoot.h"
#include "shell/save/MainSave.h"

namespace nimbo {

/// The consent step that stands before all adverts, and the no-video panel `adspanel`, from which the
/// consent form can be opened again.
class AdvertManager {
 public:
  /// `consent` is null on a device without adverts, where the step is skipped.
  AdvertManager(HostRoot& host, MainSave& save, ConsentService* consent);

  /// The consent step has ended and adverts may be set up. Fires at most once a run.
  Signal<> initialised;

  void showNoVideo();
  void hideNoVideo() { adspanel_.hide(); }

 private:
  void consentInformation_checked();
  void consentUpdated(bool succeeded);
  /// The no-video panel's button: loads the form again behind a wait pop-up.
  void ShowFun();
  void loadAndShowForm();
  void formDismissedHandler();
  void adintialize();

  MainSave& save_;
  ConsentService* consent_;
  Clip& adspanel_;
  Clip& consentrtpopup_;  ///< The wait pop-up.
  Scope scope_;
  bool initialised_ = false;
};

}  // namespace nimbo
