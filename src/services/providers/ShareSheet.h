#pragma once

#include "platform/Device.h"
#include "shell/HostRoot.h"

namespace nimbo {

/// The sheet `shareSheet`: shows what is shared, in the player's language where the packages know the text,
/// and puts text and link on the device's clipboard. Its `close` button and the back key close it.
class ShareSheet {
 public:
  ShareSheet(HostRoot& host, const ClassSpace& classes, Device& device)
      : host_(host), classes_(classes), device_(device), scope_(host.stage()) {}

  void open(const std::string& text, const std::string& link);
  /// False when it is not on show.
  bool close();

 private:
  HostRoot& host_;
  const ClassSpace& classes_;
  Device& device_;
  Scope scope_;
  ClipPtr sheet_;
};

}  // namespace nimbo
