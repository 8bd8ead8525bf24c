/*
 * Writes a bitmap as PNG through Cairo; failure of any kind returns false.
 */
#include "platform/display/Bitmap.h"

#include "platform/display/Canvas.h"

namespace nimbo {

bool writePng(const Bitmap& bitmap, const std::filesystem::path& file) {
  return cairo_surface_write_to_png(surfaceOf(bitmap).get(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace nimbo
