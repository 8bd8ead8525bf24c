/*
 * Turns each call into one named event with text parameters and fires it through `sent`. Nothing
 * is stored or filtered here, so an event fired while nobody listens is lost.
 */
#include "shell/analytics/AnalyticsEvents.h"

namespace nimbo {
namespace {

constexpr const char* kLevelName = "level_name";
constexpr const char* kContentType = "content_type";
constexpr const char* kItemId = "item_id";
constexpr const char* kInterstitial = "INTERSTITIAL_AD";

// Packs two numbers into one parameter: 3 hints in level 12 give "3_in_L12".
std::string inLevel(int count, int level) { return std::to_string(count) + "_in_L" + std::to_string(level); }

}  // namespace

void AnalyticsEvents::logGameVORserver(const std::string& name) const {
  // The event is a temporary that ends with this statement, so a listener that keeps it must copy
  // it.
  sent({"VOR_GAME_SERVER", {{kLevelName, name}, {kContentType, "VOR_GAME_SERVER"}}});
}

void AnalyticsEvents::logGameCLOUDserver(const std::string& name) const {
  sent({"CLOUD_SERVER", {{kLevelName, name}, {kContentType, "CLOUD_SERVER"}}});
}

void AnalyticsEvents::logLevelStartEvent(int level) const {
  // The level goes out as a bare number, "12", whereas the download events send "Level12" under
  // the same key. The content type also differs from the event's name.
  sent({"LEVEL_START", {{kLevelName, std::to_string(level)}, {kContentType, "LEVEL_STARTED"}}});
}

void AnalyticsEvents::logLevelEndEvent(int level) const {
  sent({"LEVEL_END", {{kLevelName, std::to_string(level)}}});
}

void AnalyticsEvents::logSpendPuzzleCoinsEvent(int level) const {
  // Carries the level alone; `logSpendCoinsEvent` sends the amount as well.
  sent(
      {"PUZZLESKIPCOINS_SPENT", {{kItemId, std::to_string(level)}, {kContentType, "PUZZLESKIPCOINS_SPENT"}}});
}

void AnalyticsEvents::logSpendCoinsEvent(int coins, int level) const {
  sent({"COINS_SPENT", {{kItemId, inLevel(coins, level)}}});
}

void AnalyticsEvents::logHintsSeenEvent(int hints, int level) const {
  sent({"HINTS", {{kItemId, inLevel(hints, level)}}});
}

void AnalyticsEvents::logFullVideoRequestEvent() const {
  // Request, failure and success share one item id, so only the event name tells them apart.
  sent({"INTERSTITIAL_AD-REQUEST", {{kItemId, kInterstitial}}});
}

void AnalyticsEvents::logFullVideoRequestFailed() const {
  sent({"INTERSTITIAL_AD-FAIL", {{kItemId, kInterstitial}}});
}

void AnalyticsEvents::logFullVideoSuccessEvent() const {
  sent({"INTERSTITIAL_AD-SUCCESS", {{kItemId, kInterstitial}}});
}

void AnalyticsEvents::logRewardVideoClickedEvent(const std::string& placement) const {
  sent({"REW_AD_CLICK", {{kItemId, placement}}});
}

void AnalyticsEvents::logRewardVideoOpenedEvent(const std::string& placement) const {
  // The content type is spelled differently from the event name, so a listener must not match one
  // against the other.
  sent({"REWARDED_AD_OPEN", {{kItemId, placement}, {kContentType, "REWARD_AD_OPEN"}}});
}

void AnalyticsEvents::logRatingEvent(const std::string& where) const { sent({"RATE", {{kItemId, where}}}); }

void AnalyticsEvents::logMoreGamesEvent(const std::string& text) const {
  sent({"MORE_GAMES", {{kItemId, text}, {kContentType, "MORE_GAMES"}}});
}

void AnalyticsEvents::logMoreGameTitlePage(const std::string& text) const {
  sent({"TITLE_MOREGAMESEXIT", {{kItemId, text}}});
}

void AnalyticsEvents::logMoreGameNewsEvent(const std::string& game) const {
  sent({"MOREGAME_NEWS", {{kItemId, game}, {kContentType, "MOREGAME_NEWS_EVENT"}}});
}

void AnalyticsEvents::logNewReleaseEvent(const std::string& game) const {
  sent({"NEW_RELEASE", {{kItemId, game}}});
}

}  // namespace nimbo
