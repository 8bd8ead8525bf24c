/*
 * Carries out the single file steps with standard streams and POSIX calls, answering a failed step
 * with false or nothing. Both writers go through `put`, which hands bytes to the system without
 * waiting for the disk. Content that must outlast a power cut therefore needs `sync` on the file,
 * and a rename needs it on the folder.
 */
#include "platform/storage/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

namespace nimbo {
namespace {

bool put(const FileSystem::Path& file, std::string_view bytes, std::ios::openmode mode) {
  std::ofstream out(file, std::ios::binary | mode);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the stream's buffer, so a full disk may show only here; the state is tested
  // afterwards to cover opening, writing and flushing together.
  out.close();
  return out.good();
}

}  // namespace

FileSystem& FileSystem::real() {
  static FileSystem files;
  return files;
}

std::optional<std::string> FileSystem::read(const Path& file, std::size_t limit) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > limit) return std::nullopt;
  std::string bytes(size, '\0');
  // A file that shrank after it was measured gives a short read, which counts as a failure.
  if (!std::ifstream(file, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size))) {
    return std::nullopt;
  }
  return bytes;
}

bool FileSystem::write(const Path& file, std::string_view bytes) { return put(file, bytes, std::ios::trunc); }

bool FileSystem::append(const Path& file, std::string_view bytes) { return put(file, bytes, std::ios::app); }

bool FileSystem::sync(const Path& fileOrFolder) {
  const int descriptor = ::open(fileOrFolder.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return false;
  const bool synced = ::fsync(descriptor) == 0;
  ::close(descriptor);
  return synced;
}

bool FileSystem::rename(const Path& from, const Path& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

bool FileSystem::remove(const Path& file) { return ::unlink(file.c_str()) == 0; }

}  // namespace nimbo
