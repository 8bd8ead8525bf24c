#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nimbo {

/// What the campaign file "newGamePromotion.xml" announces. Each value is the attribute `id` of a child of
/// the root; a missing child or attribute reads as the empty text.
struct CampaignFile {
  std::string NewGameLaunch;  ///< "YES" while a campaign is on.
  std::string NewGamelink;    ///< The promoted game's store page for get-it, which appends to its query.
  std::string NewGamelink1;   ///< The same page for the news panel, opened as it stands.
  std::string ChangeId;       ///< The campaign's id, compared as text.
  int MaxsessionId = 0;       ///< App starts to skip after a remind-later.
  std::string NewGameName;    ///< The promoted game's name in analytics.
  std::string PromoID;        ///< The promoted app's id, in the form of `kMyAirID`.
  int NimboVale = 0;          ///< The version of the promotion package.
};

/// This app's id as campaign files name apps.
inline constexpr std::string_view kMyAirID = "app.wex.nimbovale";

/// Nothing for a file that is too long or not well-formed XML. Entities are never expanded.
std::optional<CampaignFile> readCampaignFile(std::string_view xml);

/// A whole number as campaign files give them: a fraction is cut off; empty text or anything that is not
/// one decimal number gives 0.
int campaignInteger(std::string_view text);

/// A version text read as one decimal number; the empty text, or one that is not a number, gives 0.
double versionNumber(std::string_view text);

}  // namespace nimbo
