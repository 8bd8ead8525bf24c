#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace nimbo::pack {

/// Throws `ContentError` if the file cannot be read.
std::string readFile(const std::filesystem::path& file);

/// Makes the file's folder and replaces the file in one step, so that builds may run side by side.
/// A file that already holds these bytes is left alone.
void writeFile(const std::filesystem::path& file, std::string_view bytes);

/// The files at any depth below `folder`, sorted; with an `extension` (".svg"), only those that have it.
std::vector<std::filesystem::path> filesBelow(const std::filesystem::path& folder,
                                              std::string_view extension = {});

/// 32 hexadecimal digits that stand for `bytes`.
std::string digest(std::string_view bytes);

/// A digest of the names, sizes and times of these files and of the files below these folders.
std::string fingerprint(const std::vector<std::filesystem::path>& paths);

}  // namespace nimbo::pack
