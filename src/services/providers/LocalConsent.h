#pragma once

#include "platform/storage/Storage.h"
#include "services/adverts/AdvertService.h"
#include "shell/HostRoot.h"

namespace nimbo {

/// The consent form `consentForm`, required until it has been answered once. The answer is kept in a
/// file of its own, since it belongs to this machine and not to the cloud copy of the save.
class LocalConsent : public ConsentService {
 public:
  LocalConsent(HostRoot& host, Storage& storage) : host_(host), storage_(storage), scope_(host.stage()) {}

  void requestUpdate(Answer answer) override;
  ConsentStatus status() const override;
  bool isFormAvailable() const override { return true; }
  void loadForm(Answer answer) override { requestUpdate(std::move(answer)); }
  void showForm(std::function<void()> dismissed) override;

  /// Whether the player allows remembering which adverts were shown.
  bool accepted() const;
  /// The form is on show; it takes no back key, since it wants an answer.
  bool isShowing() const { return static_cast<bool>(form_); }

 private:
  HostRoot& host_;
  Storage& storage_;
  Scope scope_;
  ClipPtr form_;
};

}  // namespace nimbo
