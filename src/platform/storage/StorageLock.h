#pragma once

#include <filesystem>

namespace nimbo {

/// Claims a storage folder for one running game, creating the folder if need be. The lock is advisory and
/// the system releases it when the process dies.
class StorageLock {
 public:
  /// Throws `std::runtime_error`, with a line for the player, when the folder is in use or unusable.
  explicit StorageLock(const std::filesystem::path& folder);
  ~StorageLock();
  StorageLock(const StorageLock&) = delete;
  StorageLock& operator=(const StorageLock&) = delete;

 private:
  int descriptor_;
};

}  // namespace nimbo
