#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/games/GameService.h"

struct sqlite3;

namespace nimbo {

/// The file is locked by another writer, damaged, or not a database at all.
class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The file that stands in for the game service's servers: player profiles, leaderboards and saved games.
/// Every install that names the same file is another device of the same players. Each call opens the
/// file, does its work in one transaction and closes it; every failure throws `DatabaseError`.
class GameServicesDatabase {
 public:
  struct Profile {
    std::int64_t id = 0;
    std::string name;
  };
  struct Score {
    std::string player;
    double score = 0;
  };

  explicit GameServicesDatabase(std::filesystem::path file) : file_(std::move(file)) {}

  std::vector<Profile> profiles() const;
  /// A profile with the next free name, "Vale-1", "Vale-2", …
  Profile createProfile() const;

  /// Keeps the best score of each player.
  void submit(const std::string& board, std::int64_t profile, double score) const;
  /// The best first.
  std::vector<Score> leaderboard(const std::string& board, int count) const;

  std::vector<SavedGame> savedGames(std::int64_t profile) const;
  std::optional<SavedGame> savedGame(std::int64_t profile, const std::string& name) const;
  /// An empty saved game, or the one of that name if there is one already.
  SavedGame create(std::int64_t profile, const std::string& name, std::int64_t now) const;
  /// Writes the game unless another device has written it since it was read; then nothing is written and
  /// the version that is there comes back.
  std::optional<SavedGame> write(std::int64_t profile, const SavedGame& game, std::int64_t now) const;

 private:
  class Connection;

  std::filesystem::path file_;
};

}  // namespace nimbo
