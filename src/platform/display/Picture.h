#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"

namespace nimbo {

/// A WebP picture. It is decoded when it is first drawn, and its pixels are freed as soon as nothing
/// on screen shows them.
class Picture {
 public:
  /// Reads only the header. Null when it is not WebP or is larger than any art has reason to be.
  static std::shared_ptr<const Picture> fromWebp(std::string webp);

  int width() const { return width_; }
  int height() const { return height_; }
  bool opaque() const { return opaque_; }
  const std::string& webp() const { return webp_; }

  /// The pixels; transparent when the data is damaged.
  std::shared_ptr<const Bitmap> bitmap() const;

  /// Whether the picture is solid enough at a pixel to take a touch. Soft shadows and glows are not.
  bool solidAt(int x, int y) const;

 private:
  std::string webp_;
  int width_ = 0;
  int height_ = 0;
  bool opaque_ = false;
  mutable std::weak_ptr<const Bitmap> decoded_;
  mutable std::vector<bool> solid_;
};

}  // namespace nimbo
