/*
 * Sets up the push service on the network screen and lets its signals drive registration.
 * Permission already granted registers at once; otherwise a later grant does it through
 * `authorisationChanged`.
 */
#include "services/push/PushNotifications.h"

namespace nimbo {

PushNotifications::PushNotifications(HostRoot& host, MainSave& save, PushService* service)
    : save_(save), service_(service) {
  host.entered(Screen::Network).connect([this] { admob(); });
}

PushConfig PushNotifications::FCMservice() {
  return {.sandbox = false,
          .showInForeground = true,
          .category = "INVITE_CATEGORY",
          .actions = {{"Accept", "ACCEPT_IDENTIFIER", false}, {"Delete", "DELETE_IDENTIFIER", true}},
          .channelId = "test_channel",
          .channelName = "Test Channel"};
}

void PushNotifications::admob() {
  // `setUp_` is set only past this check: an unsupported service is asked again on the next entry,
  // but the handlers are never connected twice.
  if (service_ == nullptr || setUp_ || !service_->isSupported()) return;
  setUp_ = true;
  service_->setUp(FCMservice());
  // A grant during the run registers at once.
  service_->authorisationChanged.connect([this](PushAuthorisation now) {
    if (now == PushAuthorisation::Authorised) registerDevice();
  });
  // The token is not kept, and notifications and their actions are left to the service.
  service_->registered.connect([this](const std::string&) { registered_ = true; });
  service_->registerFailed.connect([this](const std::string&) { registering_ = false; });
  // The handlers are connected by now, so an answer given during these calls is not missed.
  switch (service_->authorisation()) {
    case PushAuthorisation::Authorised:
      registerDevice();
      break;
    case PushAuthorisation::NotDetermined:
      if (!save_.isNotificationDenied()) service_->requestAuthorisation();
      break;
    case PushAuthorisation::Denied:
      // Saved, so a later run that finds the permission undecided does not ask.
      save_.isNotificationDenied.set(true);
      save_.MainStorage();
      break;
  }
}

void PushNotifications::registerDevice() {
  // `registering_` stays set after a success; only a failure clears it and allows another request.
  if (registering_ || registered_) return;
  registering_ = true;
  service_->registerDevice();
}

}  // namespace nimbo
