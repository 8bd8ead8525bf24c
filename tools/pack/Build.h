#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <limits>
#include <string>
#include <vector>

#include "pack/Content.h"

namespace nimbo::pack {

struct Folders {
  std::filesystem::path content;
  std::filesystem::path build;
  std::filesystem::path cache;

  /// Where the packages that ship with the game go.
  std::filesystem::path share() const { return build / "share" / "nimbovale"; }
  /// Where the files that the game downloads go.
  std::filesystem::path site() const { return build / "site"; }
};

/// The folder that `NIMBOVALE_PACK_CACHE` names, or else "pack-cache" in the build folder.
std::filesystem::path defaultCacheFolder(const std::filesystem::path& build);

/// One piece of the content build. It is skipped while its output is there and its sources, the shared
/// art, templates, translations and sounds, and the pack tool itself are as they were.
struct Job {
  std::filesystem::path output;
  std::vector<std::filesystem::path> sources;  ///< Files or folders.
  /// Writes `output` and whatever goes with it.
  std::function<void(const Content&)> make;
};

/// Writes a package file, having checked that the game will accept it and that it is no larger.
void writePackage(const Package& package, const std::filesystem::path& file,
                  std::size_t largest = std::numeric_limits<std::size_t>::max());

/// The package that the XML files in a folder describe.
Package compileFolder(const Content& content, const std::filesystem::path& folder);

/// A job for each folder of `packages/`, for each file and each `<name>.package` folder of `site/`, and for
/// the level files and version list that `levels/*.toml` describe.
std::vector<Job> packageJobs(const Folders& folders);

/// Runs the jobs that are out of date side by side, reporting progress and faults to `log`.
/// Returns whether all succeeded.
bool runJobs(const std::vector<Job>& jobs, const Folders& folders, std::ostream& log);

}  // namespace nimbo::pack
