#pragma once

#include "app/EconomyParts.h"
#include "app/GameServiceParts.h"
#include "services/network/Connectivity.h"
#include "services/providers/LocalPush.h"
#include "services/providers/ShareSheet.h"
#include "services/push/PushNotifications.h"
#include "services/update/UpdateNotice.h"

namespace nimbo {

/// Notifications, the watch on the network, the update notice and sharing.
struct DeviceServiceParts {
  DeviceServiceParts(ShellParts& shell, ProgressionParts& progression, EconomyParts& economy,
                     GameServiceParts& games);

  LocalPush localPush;
  PushNotifications push;  // Set up on "admob" before the monitors.
  Connectivity connectivity;
  UpdateNotice updateNotice;
  ShareSheet shareSheet;
};

}  // namespace nimbo
