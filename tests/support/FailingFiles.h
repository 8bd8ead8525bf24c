#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/storage/FileSystem.h"

namespace nimbo::test {

/// The machine's files, but step number `failing` fails; after a power cut, every later one too. A failing
/// write leaves half of its bytes. While `full` is set, every write fails in the same way, as on a full disk.
/// Each file that a rename puts in place is kept in `placed`.
class FailingFiles : public FileSystem {
 public:
  static constexpr int kNever = -1;

  FailingFiles(int failing, bool powerCut) : failing_(failing), powerCut_(powerCut) {}

  std::optional<std::string> read(const Path& file, std::size_t limit) override;
  bool write(const Path& file, std::string_view bytes) override;
  bool sync(const Path& path) override;
  bool rename(const Path& from, const Path& to) override;
  bool remove(const Path& file) override;

  /// The names of the steps taken, in order.
  std::vector<std::string> steps;
  /// By file name, every content that a rename gave it, in order.
  std::map<std::string, std::vector<std::string>> placed;
  int failures = 0;
  bool full = false;

 private:
  bool works(std::string step);

  int failing_;
  bool powerCut_;
};

}  // namespace nimbo::test
