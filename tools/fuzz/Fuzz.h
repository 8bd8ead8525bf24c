#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "platform/storage/Storage.h"
#include "shell/save/MainSave.h"
#include "support/Folders.h"

/// What the fuzz targets share: their entry point and a way to stop at an input that breaks a promise.
namespace nimbo::fuzz {

/// Aborts, so that the fuzzer keeps the input, when a promise that every input must keep is broken.
inline void require(bool holds, const char* promise) {
  if (holds) return;
  std::cerr << "Broken: " << promise << '\n';
  std::abort();
}

/// The machine's files, but without waiting for the disk: no input needs its files to outlast a power cut,
/// and waiting would slow the fuzzer down a hundredfold.
class UnsyncedFiles final : public FileSystem {
 public:
  bool sync(const Path&) override { return true; }
};

/// The input as the bytes of a file or a download.
inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// Private storage that is empty for each input. The folder goes when the process ends normally.
inline Storage& emptyStorage() {
  static const test::TemporaryFolder folder;
  static UnsyncedFiles files;
  static Storage storage(folder.path(), files);
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    std::filesystem::remove_all(entry.path());
  }
  return storage;
}

/// Empty storage but for a save: the bytes are both the main save and the file of levels 1 to 10, whose copy
/// in the main save takes precedence.
inline Storage& storageWithSave(std::string_view bytes) {
  Storage& storage = emptyStorage();
  storage.replace(MainSave::kFileName, bytes);
  storage.replace("File1to10.conf", bytes);
  return storage;
}

}  // namespace nimbo::fuzz

/// Each target defines it: tries one input, and returns 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
