#pragma once

#include "platform/storage/Storage.h"
#include "services/push/PushService.h"
#include "shell/HostRoot.h"

namespace nimbo {

/// Notifications on this machine: the permission is asked on the sheet `pushPrompt` and kept, with the
/// registration, in files of their own, since both belong to the device and not to the save.
class LocalPush : public PushService {
 public:
  LocalPush(HostRoot& host, Storage& storage) : host_(host), storage_(storage), scope_(host.stage()) {}

  bool isSupported() const override { return true; }
  void setUp(const PushConfig& config) override { config_ = config; }
  PushAuthorisation authorisation() const override;
  void requestAuthorisation() override;
  void registerDevice() override;

  /// The sheet is on show; it takes no back key, since it wants an answer.
  bool isShowing() const { return static_cast<bool>(prompt_); }

 private:
  HostRoot& host_;
  Storage& storage_;
  Scope scope_;
  PushConfig config_;
  ClipPtr prompt_;
};

}  // namespace nimbo
