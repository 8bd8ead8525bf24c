/*
 * Prepares a temporary installation for benchmarks: settings with the services off, and a main
 * save in which every level is open on the map. The options point at this folder for storage and
 * settings and at the build for resources and site. The folder is removed with the object.
 */
#include "bench/PlayerFolder.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/storage/Storage.h"
#include "shell/save/MainSave.h"

namespace nimbo::bench {
namespace {

constexpr int kLevels = 100;

}  // namespace

PlayerFolder::PlayerFolder(const std::filesystem::path& build) {
  std::string pattern = std::filesystem::temp_directory_path() / "nimbovale-bench-XXXXXX";
  // The pattern is changed in place, so `root_` may only be taken from it after this call.
  if (mkdtemp(pattern.data()) == nullptr) throw std::system_error(errno, std::generic_category(), pattern);
  root_ = pattern;
  options = {.storage = root_ / "storage",
             .config = root_ / "settings.toml",
             .resources = build / "share/nimbovale",
             .site = build / "site"};
  // The storage folder has to exist before the save is written into it below.
  std::filesystem::create_directories(options.storage);
  std::ofstream(*options.config) << "[services]\nadverts = false\ngame_services = false\npush = false\n";

  List open;
  for (int level = 1; level <= kLevels; ++level) open.emplace_back(level);
  Storage(options.storage)
      .writeMap(MainSave::kFileName, makeMap({{"tcoin", 10},
                                              {"ReadPrivacy", true},
                                              {"IEntered", true},
                                              {"SessionNumber", 1},
                                              {"Tutvar", true},
                                              {"arrWaitingRemove", makeList(std::move(open))}}));
}

PlayerFolder::~PlayerFolder() {
  // Removal errors are dropped here, so that cleaning up does not throw from a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

void PlayerFolder::copyStorageFrom(const PlayerFolder& other) const {
  // Emptied first, so that no file of this folder survives beside the copied ones. `other` must be
  // a different object, or its storage would be gone before the copy.
  std::filesystem::remove_all(options.storage);
  std::filesystem::copy(other.options.storage, options.storage, std::filesystem::copy_options::recursive);
}

}  // namespace nimbo::bench
