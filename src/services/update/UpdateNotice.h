#pragma once

#include <optional>
#include <string>

#include "platform/Device.h"
#include "platform/net/HttpClient.h"
#include "progression/Wallet.h"
#include "shell/HostRoot.h"
#include "shell/Settings.h"
#include "shell/save/MainSave.h"

namespace nimbo {

/// Whether the published version is newer than the running one: both read as one decimal number, the
/// empty text as 0. A text that is not one number is never newer.
bool isNewerVersion(std::string_view published, std::string_view running);

/// The version that the offers file publishes; nothing for a file that cannot be read.
std::optional<std::string> publishedVersion(std::string_view offersFile);

/// Announces a newer published version on the panel `updatepanel`, and once the announced version runs,
/// gives 5 coins on the panel `rewardPanel`. The published version comes from the offers file, fetched once a
/// run on the screen "admob".
class UpdateNotice {
 public:
  static constexpr int kReward = 5;
  static constexpr const char* kOffersFile = "SeasonalOfferXML.xml";

  UpdateNotice(HostRoot& host, MainSave& save, Wallet& wallet, Device& device, HttpClient& http,
               const Settings& settings, std::string CurrentVer);

  /// `version1`: the latest published version; empty until the offers file has arrived.
  const std::string& version1() const { return version1_; }

  void processUpdateXML(const std::string& version);

 private:
  void LoadExternalOffers();
  void processXML(const std::string& text);
  /// Shows the reward panel when an announced version is the one running, else hides it.
  void applyRewardRule();
  void ClaimBonus();

  HostRoot& host_;
  MainSave& save_;
  Wallet& wallet_;
  Device& device_;
  HttpClient& http_;
  const Settings& settings_;
  const std::string CurrentVer_;
  Scope scope_;
  HttpRequest offers_;
  std::string version1_;
  bool fetched_ = false;
};

}  // namespace nimbo
