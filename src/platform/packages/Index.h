#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/packages/Package.h"

namespace nimbo {

/// The entry "index" of a package file: its texts, symbols, classes and strings in a compact binary
/// form. A symbol can refer only to those before it, so there are no cycles; pictures are referred to
/// by their position in a list. Equal texts, symbols and pictures are stored once.
using PictureList = std::vector<std::shared_ptr<const Picture>>;

/// Appends the pictures that the package shows to `pictures`.
std::string writeIndex(const Package& package, PictureList& pictures);

/// A package with its classes and strings. Throws `PackageError`.
Package readIndex(std::string_view index, const PictureList& pictures);

}  // namespace nimbo
