#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "pack/Content.h"

namespace nimbo::pack {

/// What the level compiler makes of `content/levels/<n>.toml`: the level file's package, with its
/// rules as the data entry "level", and the version that the version list gives for it.
struct CompiledLevel {
  int number = 0;
  int version = 1;
  Package package;
};

/// Compiles the source of a level. `name` stands for the file in messages ("levels/2.toml"), and
/// `shared` are the documents of templates that all such levels use. Throws `ContentError`, naming the
/// file and line, for an unknown reference, a goal out of reach, a dead end, too many items held at once,
/// a missing translation or anything else amiss.
CompiledLevel compileLevel(const Content& content, std::string_view toml, const std::string& name,
                           const std::vector<Element>& shared);

/// The same for a file of the content folder's `levels/`.
CompiledLevel compileLevelFile(const Content& content, const std::filesystem::path& file);

/// Reads only the number and the version of a level's source.
std::pair<int, int> levelVersion(const std::filesystem::path& file);

/// Throws `ContentError` when rooms of two levels share a setting, colour and light, which would make
/// them look the same, or when three levels in a row share a setting.
void checkLevelSeries(const Content& content, const std::vector<std::filesystem::path>& files);

/// The version list: a root whose children `L1`, `L2`, … hold the version of each level's file.
std::string versionList(const std::vector<std::pair<int, int>>& versions);

}  // namespace nimbo::pack
