/*
 * Unpacks a zip file held in memory into a map, and packs a map into one, by way of libzip. Owning
 * pointers free the sources, archives and streams when an error is thrown, and give them up by
 * hand where libzip takes over. Unpacking tests the name and the declared size of an entry before
 * reading its data. Packing writes to a source in memory that is read back once the archive is
 * closed.
 */
#include "platform/packages/Zip.h"

#include <zip.h>

#include <algorithm>
#include <memory>

#include "platform/packages/Package.h"

namespace nimbo {
namespace {

constexpr zip_int64_t kMaxEntries = 4096;
constexpr zip_uint64_t kMaxUnpackedBytes = 2 * kMaxPackageBytes;
// A DOS date is (year - 1980) << 9 | month << 5 | day, so this is 1 January 1980. A fixed date
// keeps the current time out of the bytes.
constexpr zip_uint16_t kFirstDosDate = (1 << 5) | 1;

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using EntryStream = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

// The 0 tells libzip not to free the bytes, so they have to outlive the source.
Source sourceOver(std::string_view bytes) {
  return {zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free};
}

// The extra reference keeps the caller's source valid after the archive is closed, which zip needs
// to read its result.
Archive openArchive(const Source& source, int flags) {
  Archive archive(source ? zip_open_from_source(source.get(), flags, nullptr) : nullptr, zip_discard);
  if (!archive) throw PackageError("not a whole zip file");
  zip_source_keep(source.get());  // The archive has taken over one reference.
  return archive;
}

// Backslashes, colons and spaces are refused because they are not in the allowed set, and ".." is
// refused anywhere, even in "a..b".
bool isPlainPath(std::string_view name) {
  const auto allowed = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("_-./").find(c) != std::string_view::npos;
  };
  return !name.empty() && name.size() <= 128 && name.front() != '/' &&
         name.find("..") == std::string_view::npos && std::ranges::all_of(name, allowed);
}

std::string readEntry(zip_t* archive, const zip_stat_t& entry) {
  const EntryStream stream(zip_fopen_index(archive, entry.index, 0), zip_fclose);
  // The buffer has the declared size, so shorter data fails the first read and longer data the
  // second.
  std::string bytes(entry.size, '\0');
  char surplus = 0;  // Reading on to the end is what has the checksum compared.
  if (!stream || zip_fread(stream.get(), bytes.data(), bytes.size()) != std::ssize(bytes) ||
      zip_fread(stream.get(), &surplus, 1) != 0) {
    throw PackageError("the entry " + std::string(entry.name) + " is damaged");
  }
  return bytes;
}

}  // namespace

ZipEntries unzip(std::string_view zip) {
  const Source source = sourceOver(zip);
  const Archive archive = openArchive(source, ZIP_RDONLY);
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  if (count > kMaxEntries) throw PackageError("too many entries");

  ZipEntries entries;
  zip_uint64_t room = kMaxUnpackedBytes;
  for (zip_int64_t index = 0; index < count; ++index) {
    zip_stat_t entry;
    if (zip_stat_index(archive.get(), index, 0, &entry) != 0 || !isPlainPath(entry.name) ||
        entries.contains(entry.name)) {
      throw PackageError("an entry has a bad name");
    }
    // Compared before the subtraction, as room is unsigned and would wrap round below zero.
    if (entry.size > room) throw PackageError("too large when unpacked");
    room -= entry.size;
    entries.emplace(entry.name, readEntry(archive.get(), entry));
  }
  return entries;
}

std::string zip(const ZipEntries& entries) {
  const auto check = [](bool succeeded) {
    if (!succeeded) throw PackageError("the zip file cannot be made");
  };
  const Source target = sourceOver({});
  Archive archive = openArchive(target, ZIP_TRUNCATE);
  for (const auto& [name, bytes] : entries) {
    // libzip reads these bytes only when the archive is closed, so entries must stay as they are
    // until then.
    Source source = sourceOver(bytes);
    const zip_int64_t index = zip_file_add(archive.get(), name.c_str(), source.get(), 0);
    check(index >= 0);
    static_cast<void>(source.release());  // The archive owns it now.
    const bool compressed = name.ends_with(".webp") || name.ends_with(".ogg");
    check(zip_set_file_compression(archive.get(), index, compressed ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 6) ==
              0 &&
          zip_file_set_dostime(archive.get(), index, 0, kFirstDosDate, 0) == 0);
  }
  // If closing fails, the archive still has to be discarded, so it is released only after the
  // check.
  check(zip_close(archive.get()) == 0);
  static_cast<void>(archive.release());  // Closing freed it.

  zip_stat_t whole;
  check(zip_source_stat(target.get(), &whole) == 0 && zip_source_open(target.get()) == 0);
  std::string bytes(whole.size, '\0');
  check(zip_source_read(target.get(), bytes.data(), bytes.size()) == std::ssize(bytes));
  return bytes;
}

}  // namespace nimbo
