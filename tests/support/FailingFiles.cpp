/*
 * Passes file operations on to FileSystem, but asks works() first, which numbers the step, records
 * its name and decides whether it fails.
 */
#include "support/FailingFiles.h"

namespace nimbo::test {

std::optional<std::string> FailingFiles::read(const Path& file, std::size_t limit) {
  return works("read") ? FileSystem::read(file, limit) : std::nullopt;
}

bool FailingFiles::write(const Path& file, std::string_view bytes) {
  if (works("write")) return FileSystem::write(file, bytes);
  // A failed write of 10 bytes leaves 5 behind, and is reported as failed whatever this call
  // returns.
  FileSystem::write(file, bytes.substr(0, bytes.size() / 2));
  return false;
}

bool FailingFiles::sync(const Path& path) { return works("sync") && FileSystem::sync(path); }

bool FailingFiles::rename(const Path& from, const Path& to) {
  if (!works("rename") || !FileSystem::rename(from, to)) return false;
  // Reads through FileSystem directly, so that this look at the result is not counted as a step.
  placed[to.filename()].push_back(FileSystem::read(to, std::string().max_size()).value_or(""));
  return true;
}

bool FailingFiles::remove(const Path& file) { return works("remove") && FileSystem::remove(file); }

bool FailingFiles::works(std::string step) {
  const int number = static_cast<int>(steps.size());
  steps.push_back(std::move(step));
  // With failing_ at 3, a power cut fails steps 3, 4, 5 and on, otherwise step 3 alone. The name
  // is taken from steps because step has been moved from.
  const bool fails = (full && steps.back() == "write") ||
                     (failing_ != kNever && (powerCut_ ? number >= failing_ : number == failing_));
  failures += fails ? 1 : 0;
  return !fails;
}

}  // namespace nimbo::test
