/*
 * Settles consent before adverts are set up, and keeps the no-video panel. Entering the preloader
 * asks the consent service for an update; its answer leads either to the form or directly to
 * `adintialize`. The panel's button can load the form again later, by the same functions.
 */
#include "services/adverts/AdvertManager.h"

#include <utility>

namespace nimbo {

AdvertManager::AdvertManager(HostRoot& host, MainSave& save, ConsentService* consent)
    : save_(save),
      consent_(consent),
      adspanel_(host.at("adspanel")),
      consentrtpopup_(host.at("consentrtpopup")),
      scope_(host.stage()) {
  scope_.on(adspanel_.at("btnClose"), Touch::Tap, [this] { hideNoVideo(); });
  adspanel_.at("test_btn").setVisible(consent_ != nullptr);
  // Without a service the panel can still be shown and closed, but the consent step is never wired
  // and `initialised` does not fire from here.
  if (consent_ == nullptr) return;

  scope_.on(adspanel_.at("test_btn"), Touch::Tap, [this] { ShowFun(); });
  scope_.on(consentrtpopup_.at("btnClose"), Touch::Tap, [this] { consentrtpopup_.hide(); });
  Clip& pros = consentrtpopup_.at("pros");
  // The animation doubles as a time limit: at its last frame the wait pop-up closes, whether or
  // not the form has come.
  scope_.onFrame(pros, pros.length(), [this, &pros] {
    pros.gotoAndStop(1);
    consentrtpopup_.hide();
  });
  host.entered(Screen::Preloader).connect([this] { consentInformation_checked(); });
}

void AdvertManager::showNoVideo() { adspanel_.show(); }

void AdvertManager::consentInformation_checked() {
  consent_->requestUpdate(scope_.guard([this](bool succeeded) { consentUpdated(succeeded); }));
}

void AdvertManager::consentUpdated(bool succeeded) {
  // A failed update counts as unknown, which goes on to the adverts and shows no form.
  const ConsentStatus status = succeeded ? consent_->status() : ConsentStatus::Unknown;
  if (status == ConsentStatus::Obtained) save_.consent_showed.set(true);
  if (status == ConsentStatus::Required && consent_->isFormAvailable()) {
    loadAndShowForm();
  } else {
    adintialize();
  }
}

void AdvertManager::ShowFun() {
  consentrtpopup_.show();
  consentrtpopup_.at("pros").gotoAndPlay(2);
  loadAndShowForm();
}

void AdvertManager::loadAndShowForm() {
  consent_->loadForm(scope_.guard([this](bool succeeded) {
    if (!succeeded) return;
    consentrtpopup_.hide();
    consent_->showForm(scope_.guard([this] { formDismissedHandler(); }));
  }));
}

void AdvertManager::formDismissedHandler() {
  adintialize();
  save_.consent_showed.set(true);
  hideNoVideo();
}

void AdvertManager::adintialize() {
  // Both the first consent step and a form opened again later arrive here; the flag lets only the
  // first through.
  if (!std::exchange(initialised_, true)) initialised();
}

}  // namespace nimbo
