/*
 * Holds the claim on a folder as an open descriptor of the folder itself, so no separate lock file
 * is needed. The constructor opens the folder and then tries the lock without waiting; closing the
 * descriptor gives it up.
 */
#include "platform/storage/StorageLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace nimbo {
namespace {

int openFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor >= 0) return descriptor;
  // An error from creating the folder came first and is kept; `errno` serves only when creation
  // reported none.
  if (!error) error.assign(errno, std::generic_category());
  throw std::runtime_error("cannot use the storage folder " + folder.string() + ": " + error.message());
}

}  // namespace

StorageLock::StorageLock(const std::filesystem::path& folder) : descriptor_(openFolder(folder)) {
  // A file system that has no locks at all is no reason to refuse to start.
  if (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    ::close(descriptor_);
    // The destructor does not run for a constructor that throws, hence the close beforehand.
    throw std::runtime_error("another copy of the game is already running on the storage folder " +
                             folder.string());
  }
}

StorageLock::~StorageLock() { ::close(descriptor_); }

}  // namespace nimbo
