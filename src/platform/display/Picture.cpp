/*
 * Checks WebP data by its header, decodes it on demand and answers which pixels take a touch. The
 * picture owns the compressed data but holds its pixels only weakly, so whoever keeps the bitmap
 * decides how long they live. The touch mask is built from the pixels once and then stays.
 */
#include "platform/display/Picture.h"

#include <webp/decode.h>

#include <algorithm>
#include <bit>

namespace nimbo {
namespace {

constexpr int kLongestSide = 4096;
constexpr int kMostPixels = 4096 * 1024;
constexpr std::uint32_t kSolidAlpha = 96;

const std::uint8_t* bytesOf(const std::string& data) {
  return reinterpret_cast<const std::uint8_t*>(data.data());
}

}  // namespace

std::shared_ptr<const Picture> Picture::fromWebp(std::string webp) {
  WebPBitstreamFeatures header;
  // Both limits count: 2048 by 2048 just passes, while 4096 by 1025 has too many pixels.
  if (WebPGetFeatures(bytesOf(webp), webp.size(), &header) != VP8_STATUS_OK || header.has_animation != 0 ||
      std::max(header.width, header.height) > kLongestSide || header.width * header.height > kMostPixels) {
    return nullptr;
  }
  auto picture = std::make_shared<Picture>();
  picture->webp_ = std::move(webp);
  picture->width_ = header.width;
  picture->height_ = header.height;
  picture->opaque_ = header.has_alpha == 0;
  return picture;
}

std::shared_ptr<const Bitmap> Picture::bitmap() const {
  if (auto decoded = decoded_.lock()) return decoded;

  auto bitmap = std::make_shared<Bitmap>(width_, height_);
  WebPDecoderConfig config;
  WebPInitDecoderConfig(&config);
  config.options.use_threads = 1;
  // Either order gives premultiplied 32-bit pixels with alpha in the top byte, which `solidAt`
  // relies on.
  config.output.colorspace = std::endian::native == std::endian::little ? MODE_bgrA : MODE_Argb;
  config.output.is_external_memory = 1;
  config.output.u.RGBA = {reinterpret_cast<std::uint8_t*>(bitmap->pixels.data()), width_ * 4,
                          bitmap->pixels.size() * 4};
  if (WebPDecode(bytesOf(webp_), webp_.size(), &config) == VP8_STATUS_OK) {
    bitmap->opaque = opaque_;
  } else {
    // A failed decode may already have written some rows.
    std::ranges::fill(bitmap->pixels, 0);
  }
  decoded_ = bitmap;
  return bitmap;
}

bool Picture::solidAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  if (opaque_) return true;
  // An empty mask means not built yet: past the range check there is at least one pixel.
  if (solid_.empty()) {
    const auto decoded = bitmap();
    solid_.resize(decoded->pixels.size());
    std::transform(decoded->pixels.begin(), decoded->pixels.end(), solid_.begin(),
                   [](std::uint32_t pixel) { return pixel >> 24 >= kSolidAlpha; });
  }
  return solid_[static_cast<std::size_t>(y) * width_ + x];
}

}  // namespace nimbo
