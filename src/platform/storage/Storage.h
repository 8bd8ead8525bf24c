#pragma once

#include "platform/storage/Amf3.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Value.h"

namespace nimbo {

/// The files in the application's private folder, by name. Whatever interrupts `replace`, the file
/// afterwards holds either all of its old content or all of the new. Nothing here throws but `readMap`.
class Storage {
 public:
  explicit Storage(std::filesystem::path folder, FileSystem& files = FileSystem::real());

  std::filesystem::path path(std::string_view name) const { return folder_ / name; }
  bool exists(std::string_view name) const;
  /// 0 for a missing file.
  std::size_t size(std::string_view name) const;

  std::optional<std::string> read(std::string_view name);
  bool replace(std::string_view name, std::string_view bytes);
  /// For logs: quick, but a cut-off append leaves a part of `bytes` behind.
  bool append(std::string_view name, std::string_view bytes);
  bool rename(std::string_view from, std::string_view to);
  bool remove(std::string_view name);
  /// Removes the drafts that a `replace` cut off by a crash or a power cut left behind. Only for the holder
  /// of the folder's `StorageLock`, before its first write: another holder may be writing a draft.
  void removeDrafts();

  /// The map that the file holds as AMF 3; an empty reference when there is none. A file that has content
  /// but cannot be read as a map, or is nested more than `maxDepth` deep, is kept as `<name>.damaged`. A file
  /// that cannot be read at all, even at a second try, is left as it is and throws `std::runtime_error`, with
  /// one line for the player.
  MapRef readMap(std::string_view name, int maxDepth = amf3::kMaxDepth);
  bool writeMap(std::string_view name, const MapRef& map);

 private:
  std::filesystem::path folder_;
  FileSystem& files_;
};

}  // namespace nimbo
