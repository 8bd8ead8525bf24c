#pragma once

#include <map>
#include <string>
#include <string_view>

namespace nimbo {

/// The bytes of each entry of a zip file, by name.
using ZipEntries = std::map<std::string, std::string>;

/// Unpacks into memory. Throws `PackageError` for a damaged file, an entry whose name is not a plain
/// relative path, and more entries or unpacked bytes than a package has reason to hold.
ZipEntries unzip(std::string_view zip);

/// The same entries always give the same bytes.
std::string zip(const ZipEntries& entries);

}  // namespace nimbo
