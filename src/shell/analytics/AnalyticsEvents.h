#pragma once

#include <map>
#include <string>

#include "platform/Signal.h"

namespace nimbo {

struct AnalyticsEvent {
  std::string name;
  std::map<std::string, std::string> params;

  bool operator==(const AnalyticsEvent&) const = default;
};

/// One sender for each event that the game reports; no other code knows their names or parameters.
class AnalyticsEvents {
 public:
  /// Providers and observers listen here.
  Signal<const AnalyticsEvent&> sent;

  // Downloads: `name` is "Level" followed by its number, or "ingamepromotion".
  void logGameVORserver(const std::string& name) const;    ///< Served by the primary server.
  void logGameCLOUDserver(const std::string& name) const;  ///< Served by the fallback server.

  // Levels.
  void logLevelStartEvent(int level) const;
  void logLevelEndEvent(int level) const;
  void logSpendPuzzleCoinsEvent(int level) const;
  void logSpendCoinsEvent(int coins, int level) const;
  void logHintsSeenEvent(int hints, int level) const;

  // Interstitial and rewarded adverts.
  void logFullVideoRequestEvent() const;
  void logFullVideoRequestFailed() const;
  void logFullVideoSuccessEvent() const;
  void logRewardVideoClickedEvent(const std::string& placement) const;
  void logRewardVideoOpenedEvent(const std::string& placement) const;

  // Rating and the maker's other games.
  void logRatingEvent(const std::string& where) const;
  void logMoreGamesEvent(const std::string& text) const;
  void logMoreGameTitlePage(const std::string& text) const;  ///< An outcome of the new-game campaign.
  void logMoreGameNewsEvent(const std::string& game) const;
  void logNewReleaseEvent(const std::string& game) const;
};

}  // namespace nimbo
