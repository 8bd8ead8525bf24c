#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace nimbo {

class AdvertService;
class ConsentService;
class FileSystem;
class PushService;

/// Where one run of the game finds its files.
struct GameOptions {
  std::filesystem::path storage;                ///< The player's private folder; created when missing.
  std::optional<std::filesystem::path> config;  ///< Overrides for `settings.toml`.
  std::filesystem::path resources;              ///< The packages that ship with the game.
  std::filesystem::path site;                   ///< What the built-in server serves.

  // Stand in for the local providers when set.
  std::shared_ptr<AdvertService> adverts;
  std::shared_ptr<ConsentService> consent;
  std::shared_ptr<PushService> push;
  /// Stand in for the machine's own files in the storage folder when set.
  std::shared_ptr<FileSystem> files;

  /// The version that runs, when it is not the one built: an install that has been updated since.
  std::optional<std::string> version;

  /// The files that belong to the running program, and storage in the user's data folder.
  static GameOptions besideProgram();
};

}  // namespace nimbo
