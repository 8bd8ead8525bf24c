#pragma once

#include "shell/HostRoot.h"
#include "shell/Sounds.h"
#include "shell/analytics/AnalyticsEvents.h"
#include "shell/links/Links.h"
#include "shell/screens/PrivacyNotice.h"

namespace nimbo {

/// Screen "settingpanel": the two sound switches, and the ways to the language screen, the privacy notice,
/// the game services and the maker.
class SettingsScreen {
 public:
  /// Without `gameServices` on the device, the sign-in, account and cloud buttons are not shown.
  SettingsScreen(HostRoot& host, MainSave& save, Sounds& sounds, Links& links, PrivacyNotice& privacy,
                 const AnalyticsEvents& analytics, bool gameServices);

  // The buttons of the game services; each has clicked already.
  Signal<> login;
  Signal<> SwitchBetweenAccounts;
  Signal<> CheckSnapShots;  ///< The cloud button.
  /// The music switch was flipped; the argument is whether adverts are to be silent.
  Signal<bool> CheckToMuteAD;

  /// Chooses between the sign-in button and the account switch, now and on later entries.
  void setSignedIn(bool signedIn);

 private:
  void enter();
  void wireButtons(const Clip& panel);
  void effectfun();
  void bgSoundfun();
  /// Makes the panel show the switches and the sign-in state as they are.
  void refresh() const;

  HostRoot& host_;
  MainSave& save_;
  Sounds& sounds_;
  Links& links_;
  PrivacyNotice& privacy_;
  const AnalyticsEvents& analytics_;
  const bool gameServices_;
  bool signedIn_ = false;
};

}  // namespace nimbo
