/*
 * Compares the version in the downloaded offers file with the running one and shows the update
 * panel or the reward panel. `IsUpdateClicked` carries the state across the update: it is saved
 * when the update panel appears, and the reward is due once the published version is the running
 * one. News is judged by number, the reward by exact text.
 */
#include "services/update/UpdateNotice.h"

#include <charconv>

#include "platform/net/RemoteXml.h"

namespace nimbo {
namespace {

/// The text as one decimal number; the empty text is 0, and a text that is not a number gives nothing.
std::optional<double> asNumber(std::string_view text) {
  if (text.empty()) return 0.0;
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be used up: `1.0.1` parses as 1.0 with `.1` left over and gives nothing.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

}  // namespace

bool isNewerVersion(std::string_view published, std::string_view running) {
  const auto newest = asNumber(published);
  const auto current = asNumber(running);
  // Versions order as decimals: 1.10 equals 1.1 and is older than 1.9.
  return newest && current && *current < *newest;
}

std::optional<std::string> publishedVersion(std::string_view offersFile) {
  const auto document = parseRemoteXml(offersFile);
  if (!document) return std::nullopt;
  // A missing element or attribute gives the empty text, which isNewerVersion() reads as 0.
  return document->document_element().child("NimboValev8").attribute("id").as_string();
}

UpdateNotice::UpdateNotice(HostRoot& host, MainSave& save, Wallet& wallet, Device& device, HttpClient& http,
                           const Settings& settings, std::string CurrentVer)
    : host_(host),
      save_(save),
      wallet_(wallet),
      device_(device),
      http_(http),
      settings_(settings),
      CurrentVer_(std::move(CurrentVer)),
      scope_(host.stage()) {
  // The standing panels are set up once, when they are placed.
  Clip& updatepanel = host_.at("updatepanel");
  updatepanel.hide();
  scope_.on(updatepanel.at("closeBtn"), Touch::Tap, [this] { host_.at("updatepanel").hide(); });
  Clip& rewardPanel = host_.at("rewardPanel");
  rewardPanel.hide();
  scope_.on(rewardPanel.at("claim"), Touch::Tap, [this] { ClaimBonus(); });

  host_.entered(Screen::Network).connect([this] { LoadExternalOffers(); });
  host_.entered(Screen::Preloader).connect([this] { applyRewardRule(); });
  host_.entered(Screen::GameSelection).connect([this] { applyRewardRule(); });
}

void UpdateNotice::LoadExternalOffers() {
  // Marked before the request is sent, so a failed download is not tried again in this run.
  if (std::exchange(fetched_, true)) return;
  // The query defeats caches on the way.
  const std::string url = settings_.servers.offers + kOffersFile + "?" + std::to_string(scope_.now().count());
  offers_ = http_.get(url, [this](const HttpResult& result) {
    if (result.ok()) processXML(result.body);
  });
}

void UpdateNotice::processXML(const std::string& text) {
  if (const std::optional<std::string> version = publishedVersion(text)) processUpdateXML(*version);
}

void UpdateNotice::processUpdateXML(const std::string& version) {
  version1_ = version;
  if (isNewerVersion(version1_, CurrentVer_)) {
    Clip& updatepanel = host_.at("updatepanel");
    updatepanel.showLanguage();
    updatepanel.show();
    // The store button leaves the panel open.
    scope_.on(updatepanel.at("goStoreBtn"), Touch::Tap, [this] { device_.openLink(settings_.links.store); });
    // Set by showing the panel, not by a tap on the store button.
    save_.IsUpdateClicked.set(true);
    save_.MainStorage();
  }
  // The file may arrive after this screen was entered, when its handler still saw an empty
  // `version1_`.
  if (host_.screen() == Screen::GameSelection) applyRewardRule();
}

void UpdateNotice::applyRewardRule() {
  Clip& rewardPanel = host_.at("rewardPanel");
  const bool due = save_.IsUpdateClicked() && version1_ == CurrentVer_;
  if (due) rewardPanel.showLanguage();
  rewardPanel.setVisible(due);
}

void UpdateNotice::ClaimBonus() {
  host_.at("rewardPanel").hide();
  // Both flags change before addCoins(), whose save stores them; clearing this one keeps the
  // reward from falling due again.
  save_.IsUpdateClicked.set(false);
  save_.RewardShown.set(true);
  // The wallet writes the balance under `tcoin` and the main save with it.
  wallet_.addCoins(kReward);
}

}  // namespace nimbo
