#include "platform/display/Bitmap.h"

#include <algorithm>

#include "platform/display/Canvas.h"

namespace nimbo {
namespace {

/// Blurs each row with a box and returns the result with rows and columns exchanged.
std::vector<int> blurredAndTurned(const std::vector<int>& values, int width, int height, int reach) {
  std::vector<int> turned(values.size());
  for (int y = 0; y < height; ++y) {
    const int* row = &values[static_cast<std::size_t>(y) * width];
    int sum = 0;
    for (int x = -reach; x < width; ++x) {
      if (x + reach < width) sum += row[x + reach];
      if (x - reach > 0) sum -= row[x - reach - 1];
      if (x >= 0) turned[static_cast<std::size_t>(x) * height + y] = sum / (2 * reach + 1);
    }
  }
  return turned;
}

}  // namespace

Bitmap haloOf(const Bitmap& source, Color color, int radius) {
  Bitmap halo(source.width + 2 * radius, source.height + 2 * radius);
  std::vector<int> alpha(halo.pixels.size());
  for (int y = 0; y < source.height; ++y) {
    for (int x = 0; x < source.width; ++x) {
      alpha[static_cast<std::size_t>(y + radius) * halo.width + x + radius] =
          static_cast<int>(source.at(x, y) >> 24);
    }
  }
  for (int pass = 0; pass < 2; ++pass) {
    alpha = blurredAndTurned(alpha, halo.width, halo.height, radius / 2);
    alpha = blurredAndTurned(alpha, halo.height, halo.width, radius / 2);
  }
  std::ranges::transform(alpha, halo.pixels.begin(), [color](int blurred) {
    const auto strength = static_cast<std::uint32_t>(std::min(255, 2 * blurred));
    const auto channel = [=](int shift) { return (color >> shift & 0xff) * strength / 255 << shift; };
    return strength << 24 | channel(16) | channel(8) | channel(0);
  });
  return halo;
}

bool writePng(const Bitmap& bitmap, const std::filesystem::path& file) {
  return cairo_surface_write_to_png(surfaceOf(bitmap).get(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace nimbo
