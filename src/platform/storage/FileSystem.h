#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nimbo {

/// The single steps that `Storage` is built from, each reporting whether it succeeded. They are virtual
/// so that a test can fail each of them in turn.
class FileSystem {
 public:
  using Path = std::filesystem::path;

  /// The machine's own files.
  static FileSystem& real();

  virtual ~FileSystem() = default;

  /// Nothing when the file is missing, unreadable or longer than `limit`.
  virtual std::optional<std::string> read(const Path& file, std::size_t limit);
  /// Creates or empties the file, then writes `bytes`.
  virtual bool write(const Path& file, std::string_view bytes);
  virtual bool append(const Path& file, std::string_view bytes);
  /// Waits until a file's content or a folder's entries are on the disk.
  virtual bool sync(const Path& fileOrFolder);
  virtual bool rename(const Path& from, const Path& to);
  virtual bool remove(const Path& file);
};

}  // namespace nimbo
