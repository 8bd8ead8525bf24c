#include "platform/storage/Storage.h"

#include <stdexcept>

namespace nimbo {
namespace {

constexpr std::size_t kMaxFileSize = 64 << 20;
constexpr std::string_view kDraftEnding = ".new";

}  // namespace

Storage::Storage(std::filesystem::path folder, FileSystem& files)
    : folder_(std::move(folder)), files_(files) {}

bool Storage::exists(std::string_view name) const {
  std::error_code ignored;
  return std::filesystem::exists(path(name), ignored);
}

std::size_t Storage::size(std::string_view name) const {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path(name), error);
  return error ? 0 : size;
}

std::optional<std::string> Storage::read(std::string_view name) {
  return files_.read(path(name), kMaxFileSize);
}

bool Storage::replace(std::string_view name, std::string_view bytes) {
  if (files_.read(path(name), bytes.size()) == bytes) return true;
  const std::filesystem::path draft = path(std::string(name).append(kDraftEnding));
  if (files_.write(draft, bytes) && files_.sync(draft) && files_.rename(draft, path(name))) {
    files_.sync(folder_);
    return true;
  }
  files_.remove(draft);
  return false;
}

bool Storage::append(std::string_view name, std::string_view bytes) {
  return files_.append(path(name), bytes);
}

bool Storage::rename(std::string_view from, std::string_view to) {
  return files_.rename(path(from), path(to));
}

bool Storage::remove(std::string_view name) { return files_.remove(path(name)); }

void Storage::removeDrafts() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    if (entry.path().extension() == kDraftEnding && entry.is_regular_file(error)) files_.remove(entry.path());
  }
}

MapRef Storage::readMap(std::string_view name, int maxDepth) {
  if (size(name) == 0) return nullptr;
  // A read that fails says nothing of the content, which is worth a second try, and must not be taken
  // for a file without a map: that would start the player afresh and soon write over the file.
  std::optional<std::string> bytes = read(name);
  if (!bytes) bytes = read(name);
  if (!bytes) throw std::runtime_error("cannot read the saved game " + path(name).string());
  if (MapRef map = amf3::decode(*bytes, maxDepth).value_or(Value()).map()) return map;
  // Where no copy can be made, the file itself is moved out of harm's way.
  const std::string kept = std::string(name) + ".damaged";
  if (!replace(kept, *bytes)) rename(name, kept);
  return nullptr;
}

bool Storage::writeMap(std::string_view name, const MapRef& map) {
  const std::optional<std::string> bytes = amf3::encode(map);
  return bytes && replace(name, *bytes);
}

}  // namespace nimbo
