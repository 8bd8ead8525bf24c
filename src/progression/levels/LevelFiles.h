#pragma once

#include <filesystem>
#include <map>

#include "platform/net/HttpClient.h"
#include "shell/save/MainSave.h"

namespace nimbo {

/// Where the level files lie: the first ships with the game, the others are cached in private storage once
/// downloaded. It keeps the cache small, and drops files that the server's version list has outdated.
class LevelFiles {
 public:
  LevelFiles(std::filesystem::path resources, Storage& storage, MainSave& save)
      : resources_(std::move(resources)), storage_(storage), save_(save) {}

  /// The same name serves in the game's own folder, in the cache and on the servers.
  static std::string name(int level);
  static bool isPackaged(int level);

  bool isCached(int level) const { return storage_.exists(name(level)); }
  std::filesystem::path path(int level) const;
  /// Caches a download and records the version listed for it. False when it could not be written.
  bool store(int level, std::string_view bytes);

  /// Deletes a cached file.
  void DeleteFile(int level);
  /// Notes a completion, and deletes the cached files of all other levels completed so far.
  void DeleteFileCheck(int completed);

  /// Fetches the version list from a server folder, and deletes the outdated files when it arrives.
  void levelVersionCheckFun(HttpClient& http, const std::string& folder);
  /// Takes the version list as the server sends it, and deletes the outdated files. A list that cannot be
  /// read changes nothing.
  void LevelUpdatecheck(std::string_view xml);

 private:
  bool isOutdated(int level) const;

  std::filesystem::path resources_;
  Storage& storage_;
  MainSave& save_;
  std::map<int, int> LevelVersionCheck_;  ///< The listed version of each level; empty until it has arrived.
  HttpRequest listRequest_;
};

}  // namespace nimbo
