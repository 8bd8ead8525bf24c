#pragma once

#include <filesystem>

#include "app/GameOptions.h"

namespace nimbo::bench {

/// A scratch folder for one player of the benchmark, removed with this object. Its storage holds the main
/// save of a player who has seen the title before, finished the tutorial and has every level open; its
/// settings turn off adverts, game services and push, whose sheets would cover the game.
class PlayerFolder {
 public:
  /// The game's packages and site are those in the build folder.
  explicit PlayerFolder(const std::filesystem::path& build);
  ~PlayerFolder();
  PlayerFolder(const PlayerFolder&) = delete;
  PlayerFolder& operator=(const PlayerFolder&) = delete;

  /// Replaces this storage with a copy of another's.
  void copyStorageFrom(const PlayerFolder& other) const;

  GameOptions options;

 private:
  std::filesystem::path root_;
};

}  // namespace nimbo::bench
