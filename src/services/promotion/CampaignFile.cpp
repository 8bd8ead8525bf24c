/*
 * Turns the campaign XML into a `CampaignFile`, reading numbers through one strict decimal parser
 * whose failures become 0.
 */
#include "services/promotion/CampaignFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/net/RemoteXml.h"

namespace nimbo {
namespace {

std::optional<double> decimal(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // `std::from_chars` does not accept a leading plus sign.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be consumed, so "12px" fails; the finite check is needed because
  // `from_chars` also accepts "inf" and "nan".
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

int campaignInteger(std::string_view text) {
  const double value = decimal(text).value_or(0);
  constexpr double kLowest = std::numeric_limits<int>::min(), kHighest = std::numeric_limits<int>::max();
  // Clamping comes before the cast, since converting a double outside the range of int is
  // undefined. "2.9" gives 2, "-2.9" gives -2 and "3000000000" gives 2147483647.
  return static_cast<int>(std::trunc(std::clamp(value, kLowest, kHighest)));
}

// "1.2.3" gives 0, because parsing stops at the second dot.
double versionNumber(std::string_view text) { return decimal(text).value_or(0); }

std::optional<CampaignFile> readCampaignFile(std::string_view xml) {
  const auto document = parseRemoteXml(xml);
  if (!document) return std::nullopt;
  // pugixml answers a missing child or attribute with a null handle whose value is "", so no
  // lookup needs a check.
  const pugi::xml_node root = document->document_element();
  const auto id = [&root](const char* child) {
    return std::string(root.child(child).attribute("id").value());
  };
  return CampaignFile{.NewGameLaunch = id("NewGameLaunch"),
                      .NewGamelink = id("NewGamelink"),
                      .NewGamelink1 = id("NewGamelink1"),
                      .ChangeId = id("ChangeId"),
                      .MaxsessionId = campaignInteger(id("MaxsessionId")),
                      .NewGameName = id("NewGameName"),
                      .PromoID = id("PromoID"),
                      .NimboVale = campaignInteger(id("NimboVale"))};
}

}  // namespace nimbo
