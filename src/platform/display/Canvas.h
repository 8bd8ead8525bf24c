#pragma once

#include <cairo.h>

#include <memory>

#include "platform/display/Bitmap.h"

namespace nimbo {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Canvas = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

/// Cairo's views of a bitmap, to read from and to draw on. The bitmap must outlive them.
Surface surfaceOf(const Bitmap& bitmap);
Canvas canvasOn(Bitmap& bitmap);

void setColor(cairo_t* canvas, Color color, double alpha = 1);

}  // namespace nimbo
