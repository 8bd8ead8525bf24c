/*
 * Turns SVG markup into trimmed WebP pictures and keeps them in a cache folder. On a miss,
 * `PictureCache::art` has `draw` find the region that the markup paints, rasterise it with
 * librsvg, trim it and encode it; hit or miss, the picture is then read back from the file.
 * Regions and bounds are in SVG units, bitmaps in pixels, and `density` converts between them.
 */
#include "pack/Rasteriser.h"

#include <librsvg/rsvg.h>
#include <webp/encode.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "pack/Arithmetic.h"
#include "pack/Files.h"
#include "pack/Parallel.h"
#include "platform/display/Canvas.h"

namespace nimbo::pack {
namespace {

/// Part of every cache key: change it with anything here that changes the pictures.
constexpr std::string_view kRecipe = "3";

constexpr Rect kWorld{-4096, -4096, 12288, 8192};
// The outline leaves filters out, so markup with a filter gets this margin on each side.
constexpr double kFilterReach = 48;
// In square units; `rasterise` accepts eight times as many pixels, 24 million.
constexpr double kLargestDirectArea = 3e6;
// At this density all of `kWorld` takes 1536 by 1024 pixels, well within what `rasterise` accepts.
constexpr double kProbeDensity = 1.0 / 8;
constexpr int kLargestLosslessArea = 72 * 72;

std::string describe(const Rect& rect) {
  return formatNumber(rect.x) + ' ' + formatNumber(rect.y) + ' ' + formatNumber(rect.width) + ' ' +
         formatNumber(rect.height);
}

/// The smallest rectangle around `rect` whose edges fall between pixels.
Rect snapped(const Rect& rect, double density) {
  // At density 2, a span from 1.3 to 2.3 covers pixels 2.6 to 4.6; it widens to 2 to 5, which is 1
  // to 2.5 in units.
  const double left = std::floor(rect.x * density), top = std::floor(rect.y * density);
  return {left / density, top / density, (std::ceil(rect.right() * density) - left) / density,
          (std::ceil(rect.bottom() * density) - top) / density};
}

/// SVG markup, parsed, with `region` as its view.
class Document {
 public:
  // With `preserveAspectRatio` set to none, the region fills the bitmap exactly, without bars at
  // the sides, so pixels map back to units by scale and offset alone.
  Document(const std::string& svg, const Rect& region) {
    const std::string text =
        R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
        R"(stroke-linecap="round" stroke-linejoin="round" preserveAspectRatio="none" viewBox=")" +
        describe(region) + "\">" + svg + "</svg>";
    GError* error = nullptr;
    handle_.reset(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error));
    check(error);
  }

  /// Around all shapes and strokes, whatever clips them or filters add, if the view is the stage.
  Rect outline() const {
    const RsvgRectangle view{0, 0, kStageWidth, kStageHeight};
    RsvgRectangle ink{};
    GError* error = nullptr;
    rsvg_handle_get_geometry_for_layer(handle_.get(), nullptr, &view, &ink, nullptr, &error);
    check(error);
    return {ink.x, ink.y, ink.width, ink.height};
  }

  void drawOn(Bitmap& bitmap) const {
    const RsvgRectangle view{0, 0, static_cast<double>(bitmap.width), static_cast<double>(bitmap.height)};
    GError* error = nullptr;
    rsvg_handle_render_document(handle_.get(), canvasOn(bitmap).get(), &view, &error);
    check(error);
  }

 private:
  // Takes over the error: the message is copied before the error that holds it is freed.
  static void check(GError* error) {
    if (!error) return;
    const std::string message = error->message;
    g_error_free(error);
    throw std::runtime_error(message);
  }

  std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle_{nullptr, g_object_unref};
};

/// The pixels that are not transparent.
Rect paintedPart(const Bitmap& bitmap) {
  // The far edges are exclusive. A blank bitmap leaves `left` at the width and `right` at 0, so
  // the size comes out negative; callers test for that with `empty()`.
  int left = bitmap.width, right = 0, top = bitmap.height, bottom = 0;
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      if (bitmap.at(x, y) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
      top = std::min(top, y);
      bottom = y + 1;
    }
  }
  return {1.0 * left, 1.0 * top, 1.0 * (right - left), 1.0 * (bottom - top)};
}

// At density 2 in a region that starts at x = 3, pixel 10 lies at 10 / 2 + 3 = 8 units.
Matrix pixelsToUnits(const Rect& region, double density) {
  return {1 / density, 0, 0, 1 / density, region.x, region.y};
}

/// A region that holds all that the markup paints, and not much more.
Rect extentOf(const std::string& svg) {
  const Rect outline = Document(svg, kStageRect).outline();
  if (outline.empty()) return {};
  const bool filtered = svg.find("<filter") != std::string::npos;
  const Rect reach = outline.grown(filtered ? kFilterReach : 2).intersected(kWorld);
  if (reach.width * reach.height <= kLargestDirectArea) return reach;

  // Much of so large an outline is usually clipped away; a coarse picture shows how much.
  const Rect region = snapped(reach, kProbeDensity);
  const Rect painted = paintedPart(rasterise(svg, region, kProbeDensity));
  // The two pixels of margin are 16 units at this density, which makes up for edges that the
  // coarse picture blurs.
  return painted.empty() ? Rect{} : pixelsToUnits(region, kProbeDensity).map(painted.grown(2));
}

// Cairo's colours are multiplied by alpha, while WebP wants them plain. With alpha 128 a channel
// of 64 becomes (64 * 255 + 64) / 128 = 128; the cap at 255 guards the neighbouring channel's
// bits.
std::uint32_t unpremultiplied(std::uint32_t pixel) {
  const std::uint32_t alpha = pixel >> 24;
  if (alpha == 0 || alpha == 255) return pixel;
  const auto channel = [&](int shift) {
    return std::min(255u, ((pixel >> shift & 255) * 255 + alpha / 2) / alpha) << shift;
  };
  return alpha << 24 | channel(16) | channel(8) | channel(0);
}

/// The colour of the most solid pixel nearby, fully transparent. Lossy coding mixes neighbours, and
/// would otherwise darken every edge.
std::uint32_t bledInto(const Bitmap& bitmap, int x, int y) {
  // Alpha is the top byte, so the largest number is the most solid pixel. If all pixels in the
  // five by five window are blank, the result is 0.
  std::uint32_t strongest = 0;
  for (int v = std::max(0, y - 2); v < std::min(bitmap.height, y + 3); ++v) {
    for (int u = std::max(0, x - 2); u < std::min(bitmap.width, x + 3); ++u) {
      strongest = std::max(strongest, bitmap.at(u, v));
    }
  }
  return unpremultiplied(strongest) & 0xffffff;
}

// `part` must have whole-number edges inside the bitmap, as `paintedPart` gives them; the stride
// and the size passed to libwebp rely on it.
std::string encodeWebp(const Bitmap& bitmap, const Rect& part) {
  std::vector<std::uint32_t> pixels;
  for (int y = static_cast<int>(part.y); y < part.bottom(); ++y) {
    for (int x = static_cast<int>(part.x); x < part.right(); ++x) {
      pixels.push_back(bitmap.at(x, y) == 0 ? bledInto(bitmap, x, y) : unpremultiplied(bitmap.at(x, y)));
    }
  }
  WebPConfig config;
  WebPPicture picture;
  WebPMemoryWriter writer;
  if (!WebPConfigInit(&config) || !WebPPictureInit(&picture))
    throw std::runtime_error("libwebp does not start");
  WebPMemoryWriterInit(&writer);
  // 72 by 72 pixels, 5184 in all, are still lossless, while 73 by 72 are not. For lossless
  // pictures `quality` sets the effort of compression, not the loss.
  config.lossless = std::ssize(pixels) <= kLargestLosslessArea;
  config.quality = config.lossless                                       ? 30.0F
                   : std::ssize(pixels) > kStageWidth * kStageHeight / 2 ? 72.0F
                                                                         : 74.0F;
  config.method = 3;
  config.use_sharp_yuv = 1;
  picture.use_argb = 1;
  picture.width = picture.argb_stride = static_cast<int>(part.width);
  picture.height = static_cast<int>(part.height);
  // The vector keeps ownership of these pixels, so it has to outlive the encoding;
  // `WebPPictureFree` does not free them.
  picture.argb = pixels.data();
  picture.writer = WebPMemoryWrite;
  picture.custom_ptr = &writer;
  const bool encoded = WebPEncode(&config, &picture);
  // Copied before the writer is cleared. The result of encoding is checked only after both
  // clean-ups, so a failure leaks nothing.
  std::string webp(writer.mem, writer.mem + writer.size);
  WebPPictureFree(&picture);
  WebPMemoryWriterClear(&writer);
  if (!encoded) throw std::runtime_error("the picture cannot be encoded");
  return webp;
}

/// A cache file: a line with the bounds, then the WebP. Empty when nothing is painted.
std::string draw(const Drawing& drawing) {
  // Held for the whole drawing, both the probe and the final picture. `rasterise` takes no core of
  // its own, so one thread never waits for a second.
  const CoreInUse core;
  // A given box saves the search for the extent, but the picture is still trimmed to what is
  // painted.
  const Rect extent = drawing.box ? *drawing.box : extentOf(drawing.svg);
  if (extent.empty()) return {};
  const Rect region = snapped(extent, drawing.density);
  const Bitmap bitmap = rasterise(drawing.svg, region, drawing.density);
  const Rect painted = paintedPart(bitmap);
  if (painted.empty()) return {};
  return describe(pixelsToUnits(region, drawing.density).map(painted)) + '\n' + encodeWebp(bitmap, painted);
}

}  // namespace

Bitmap rasterise(const std::string& svg, const Rect& region, double density) {
  // Rounding removes the tiny errors left by dividing by the density and multiplying again.
  const Rect size{0, 0, std::round(region.width * density), std::round(region.height * density)};
  if (size.width * size.height > 8 * kLargestDirectArea) throw std::runtime_error("the picture is too large");
  Bitmap bitmap(static_cast<int>(size.width), static_cast<int>(size.height));
  Document(svg, region).drawOn(bitmap);
  return bitmap;
}

std::optional<Art> PictureCache::art(const Drawing& drawing) const {
  const auto file = folder_ / digest(std::string(kRecipe) + describe(drawing.box.value_or(Rect{})) + ' ' +
                                     formatNumber(drawing.density) + drawing.svg);
  // A drawing that paints nothing leaves an empty file, so it is not drawn again. Threads that
  // miss together may each draw it; `writeFile` lets them replace the file in turn.
  if (!std::filesystem::exists(file)) writeFile(file, draw(drawing));
  const std::string cached = readFile(file);
  if (cached.empty()) return {};

  // Only the first newline is the separator; later ones can be bytes of the WebP.
  const auto lineEnd = cached.find('\n');
  Art art{.picture = Picture::fromWebp(cached.substr(lineEnd + 1))};
  Rect& bounds = art.bounds;
  // The bounds are read before the picture is checked, so that the message can show them.
  std::istringstream(cached.substr(0, lineEnd)) >> bounds.x >> bounds.y >> bounds.width >> bounds.height;
  if (!art.picture) {
    throw std::runtime_error("the picture (" + describe(bounds) +
                             ") is too large: split it or give it a box");
  }
  return art;
}

}  // namespace nimbo::pack
