#pragma once

#include "services/push/PushService.h"
#include "shell/HostRoot.h"
#include "shell/save/MainSave.h"

namespace nimbo {

/// Sets up push notifications on the screen "admob": asks for the permission while it is undecided and the
/// player has not been found refusing it, and registers the device once it is granted. Notifications are
/// the service's own business; nothing here acts on them.
class PushNotifications {
 public:
  /// A null `service`: the device has none.
  PushNotifications(HostRoot& host, MainSave& save, PushService* service);

  /// `FCMservice`: the configuration that the service is set up with.
  static PushConfig FCMservice();

  /// Whether the device has been registered in this run.
  bool isRegistered() const { return registered_; }

 private:
  void admob();
  void registerDevice();

  MainSave& save_;
  PushService* service_;
  bool setUp_ = false;
  bool registering_ = false;
  bool registered_ = false;
};

}  // namespace nimbo
