#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/display/Symbol.h"

namespace nimbo::pack {

/// A picture that is yet to be drawn.
struct Drawing {
  std::string svg;          ///< From `ArtLibrary::selfContained`.
  std::optional<Rect> box;  ///< Nothing outside it is drawn.
  double density = 1;       ///< Pixels for each unit.
};

/// Draws the part `region` of self-contained SVG markup. Throws `std::runtime_error`.
Bitmap rasterise(const std::string& svg, const Rect& region, double density = 1);

/// Turns drawings into WebP pictures trimmed to what they paint, and keeps them in a folder under a
/// digest of the drawing. Any number of threads and processes may share the folder.
class PictureCache {
 public:
  explicit PictureCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  /// Nothing for a drawing that paints nothing. Throws `std::runtime_error`.
  std::optional<Art> art(const Drawing& drawing) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace nimbo::pack
