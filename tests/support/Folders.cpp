/*
 * Gives tests the source and build folders fixed at compile time, and temporary folders that last
 * as long as the object that made them.
 */
#include "support/Folders.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace nimbo::test {

std::filesystem::path sourceFolder() { return SOURCE_FOLDER; }
std::filesystem::path buildFolder() { return BUILD_FOLDER; }

TemporaryFolder::TemporaryFolder() {
  std::string pattern = std::filesystem::temp_directory_path() / "nimbovale-XXXXXX";
  // mkdtemp writes the final name over the X's in this very buffer, so the buffer must be writable
  // and holds the real path afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::system_error(errno, std::generic_category(), pattern);
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace nimbo::test
