/*
 * Reads, writes, lists and fingerprints files for the other parts of the packer. `writeFile`
 * compares before it writes, so an unchanged file keeps its time and `fingerprint`, which looks at
 * names, sizes and times but not at contents, stays the same.
 */
#include "pack/Files.h"

#include <glib.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "pack/ContentError.h"

namespace nimbo::pack {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
  std::error_code error;
  const auto size = fs::file_size(file, error);
  if (error) throw ContentError(file.string(), error.message());
  std::string bytes(size, '\0');
  // A file that shrinks after its size was taken ends the read early, and that counts as a
  // failure.
  if (!std::ifstream(file, std::ios::binary).read(bytes.data(), std::ssize(bytes))) {
    throw ContentError(file.string(), "cannot be read");
  }
  return bytes;
}

void writeFile(const fs::path& file, std::string_view bytes) {
  if (fs::exists(file) && fs::file_size(file) == bytes.size() && readFile(file) == bytes) return;
  if (file.has_parent_path()) fs::create_directories(file.parent_path());
  // The thread's number keeps writers of the same file apart, and a draft in the same folder can
  // be renamed without crossing file systems.
  const fs::path draft = file.string() + "." + std::to_string(gettid()) + ".part";
  // Flushing brings out a write error before the rename can replace the good file.
  if (!std::ofstream(draft, std::ios::binary).write(bytes.data(), std::ssize(bytes)).flush()) {
    throw ContentError(file.string(), "cannot be written");
  }
  fs::rename(draft, file);
}

std::vector<fs::path> filesBelow(const fs::path& folder, std::string_view extension) {
  std::vector<fs::path> files;
  // A missing folder counts as an empty one.
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && (extension.empty() || entry.path().extension() == extension)) {
      files.push_back(entry.path());
    }
  }
  // Directories are listed in no fixed order; without sorting, equal folders could get different
  // fingerprints.
  std::ranges::sort(files);
  return files;
}

std::string digest(std::string_view bytes) {
  gchar* sum = g_compute_checksum_for_data(G_CHECKSUM_MD5, reinterpret_cast<const guchar*>(bytes.data()),
                                           bytes.size());
  std::string digits = sum;
  g_free(sum);
  return digits;
}

std::string fingerprint(const std::vector<fs::path>& paths) {
  std::string listing;
  for (const auto& path : paths) {
    for (const auto& file : fs::is_regular_file(path) ? std::vector{path} : filesBelow(path)) {
      listing += file.string() + ' ' + std::to_string(fs::file_size(file)) + ' ' +
                 std::to_string(fs::last_write_time(file).time_since_epoch().count()) + '\n';
    }
  }
  return digest(listing);
}

}  // namespace nimbo::pack
