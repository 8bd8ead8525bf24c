/*
 * Wraps bitmaps for Cairo without copying their pixels.
 */
#include "platform/display/Canvas.h"

namespace nimbo {

Surface surfaceOf(const Bitmap& bitmap) {
  auto* bytes = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(bitmap.pixels.data()));
  const cairo_format_t format = bitmap.opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32;
  return {cairo_image_surface_create_for_data(bytes, format, bitmap.width, bitmap.height, bitmap.width * 4),
          cairo_surface_destroy};
}

// The context holds its own reference to the surface, so the temporary may go.
Canvas canvasOn(Bitmap& bitmap) { return {cairo_create(surfaceOf(bitmap).get()), cairo_destroy}; }

void setColor(cairo_t* canvas, Color color, double alpha) {
  // 0xff8000 gives red 1, green 128 / 255 and blue 0.
  const auto channel = [color](int shift) { return (color >> shift & 0xff) / 255.0; };
  cairo_set_source_rgba(canvas, channel(16), channel(8), channel(0), alpha);
}

}  // namespace nimbo
