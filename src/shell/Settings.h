#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace nimbo {

/// What a deployment may change. `settings.toml` documents every key and gives its default; `Settings.cpp`
/// lists which member each key fills.
struct Settings {
  struct Servers {
    std::string levelsPrimary, levelsFallback;
    std::string promotionPrimary, promotionFallback;
    std::string offers, walkthrough, reachability;
  } servers;

  struct Services {
    bool adverts = false, gameServices = false, push = false;
    std::string gameServicesFile;
    std::string leaderboard, interstitialUnit, rewardedUnit;
  } services;

  struct Links {
    std::string store, moreGames;
    std::string community, pictures, news, chat;
    /// The store pages of the maker's games on the completion panel's banner, in the order of its frames.
    std::vector<std::string> otherGames;
    std::string newRelease, newReleaseName;  ///< The game that the completion panel's button announces.
  } links;

  struct Walkthrough {
    std::string level, puzzle;
    /// Links in place of the patterns, by level number or by level and puzzle video, such as "41.2".
    std::map<std::string, std::string> links;
  } walkthrough;

  struct Mail {
    std::string support;
    std::vector<std::string> copies;
  } mail;

  /// The defaults, overridden by `file`. Throws `std::runtime_error` with one line that names the bad key.
  static Settings load(const std::optional<std::filesystem::path>& file = std::nullopt);

  /// Points every empty server address at its folder below `site`.
  void useBuiltInServer(const std::string& site);
};

}  // namespace nimbo
