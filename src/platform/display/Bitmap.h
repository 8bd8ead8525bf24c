#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/display/Geometry.h"

namespace nimbo {

/// Pixels, row by row, each 0xAARRGGBB with the colour already multiplied by the alpha.
struct Bitmap {
  Bitmap(int width, int height)
      : width(width), height(height), pixels(static_cast<std::size_t>(width) * height) {}

  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

  int width;
  int height;
  std::vector<std::uint32_t> pixels;
  bool opaque = false;
};

/// Returns whether the file was written.
bool writePng(const Bitmap& bitmap, const std::filesystem::path& file);

}  // namespace nimbo
