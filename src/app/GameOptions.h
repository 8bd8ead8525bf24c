#pragma once

#include <filesystem>
#include <optional>

namespace nimbo {

/// Where one run of the game finds its files.
struct GameOptions {
  std::filesystem::path storage;                ///< The player's private folder; created when missing.
  std::optional<std::filesystem::path> config;  ///< Overrides for `settings.toml`.
  std::filesystem::path resources;              ///< The packages that ship with the game.
  std::filesystem::path site;                   ///< What the built-in server serves.

  /// The files that belong to the running program, and storage in the user's data folder.
  static GameOptions besideProgram();
};

}  // namespace nimbo
