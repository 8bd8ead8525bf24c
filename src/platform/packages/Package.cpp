/*
 * Converts a package to and from a zip file. Reading checks the size, unpacks the zip, takes out
 * the index and the pictures, and then sorts the remaining entries into data and sounds by their
 * folder; an entry that fits neither is an error. The pictures are gathered before the index is
 * parsed, because the index refers to them by position. Writing starts with the index, which
 * yields the pictures to store.
 */
#include "platform/packages/Package.h"

#include <fstream>

#include "platform/packages/Index.h"
#include "platform/packages/Zip.h"

namespace nimbo {
namespace {

constexpr std::size_t kMaxIndexBytes = 4 << 20;
constexpr std::int64_t kMaxPicturePixels = 128'000'000;

const std::string kIndex = "index";
const std::string kSoundFolder = "sounds/";
const std::string kSoundExtension = ".ogg";
const std::string kDataFolder = "data/";

std::string pictureEntry(std::size_t position) { return "pictures/" + std::to_string(position) + ".webp"; }

// Takes the numbered entries from 0 until one is missing. A picture after a gap stays in entries,
// and fromBytes then refuses it as an entry that does not belong.
PictureList takePictures(ZipEntries& entries) {
  PictureList pictures;
  std::int64_t pixels = 0;
  while (auto entry = entries.extract(pictureEntry(pictures.size()))) {
    auto picture = Picture::fromWebp(std::move(entry.mapped()));
    if (!picture) throw PackageError(entry.key() + " is not a picture of a usable size");
    pixels += std::int64_t{picture->width()} * picture->height();
    pictures.push_back(std::move(picture));
  }
  if (pixels > kMaxPicturePixels) throw PackageError("the pictures are too large in all");
  return pictures;
}

}  // namespace

Package Package::fromBytes(std::string_view zip) {
  if (zip.size() > kMaxPackageBytes) throw PackageError("too large");
  ZipEntries entries = unzip(zip);
  const auto index = entries.extract(kIndex);
  if (!index) throw PackageError("the index is missing");
  if (index.mapped().size() > kMaxIndexBytes) throw PackageError("the index is too large");

  Package package = readIndex(index.mapped(), takePictures(entries));
  for (auto& [path, bytes] : entries) {
    if (path.starts_with(kDataFolder)) {
      package.data[path.substr(kDataFolder.size())] = std::move(bytes);
    } else if (path.starts_with(kSoundFolder) && path.ends_with(kSoundExtension)) {
      if (!bytes.starts_with("OggS")) throw PackageError(path + " is not a sound");
      // The stem has neither folder nor extension, so "sounds/click.ogg" gives "click".
      const auto name = std::filesystem::path(path).stem().string();
      package.sounds[name] = {name, std::make_shared<const std::string>(std::move(bytes))};
    } else {
      throw PackageError("the entry " + path + " does not belong in a package");
    }
  }
  return package;
}

Package Package::fromFile(const std::filesystem::path& file) {
  try {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) throw PackageError(error.message());
    // Checked before the buffer is made, so an oversized file is refused without being read.
    if (size > kMaxPackageBytes) throw PackageError("too large");
    std::string bytes(size, '\0');
    // A file that has shrunk since its size was taken fails here, as a short read puts the stream
    // into its fail state.
    if (!std::ifstream(file, std::ios::binary).read(bytes.data(), std::ssize(bytes))) {
      throw PackageError("cannot be read");
    }
    return fromBytes(bytes);
  } catch (const PackageError& error) {
    throw PackageError(file.string() + ": " + error.what());
  }
}

std::string Package::toBytes() const {
  PictureList pictures;
  // writeIndex also fills pictures, so it has to run before the loop that stores them.
  ZipEntries entries{{kIndex, writeIndex(*this, pictures)}};
  for (std::size_t i = 0; i < pictures.size(); ++i) entries[pictureEntry(i)] = pictures[i]->webp();
  for (const auto& [name, sound] : sounds) entries[kSoundFolder + name + kSoundExtension] = *sound.ogg;
  for (const auto& [name, bytes] : data) entries[kDataFolder + name] = bytes;
  return zip(entries);
}

}  // namespace nimbo
