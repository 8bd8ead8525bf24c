#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/text/Languages.h"

namespace nimbo {

enum class Font : std::uint8_t { Serif, Sans };

/// Across, `Start` is the side on which the language's lines begin; down, it is the top.
enum class Align : std::uint8_t { Start, Centre, End };

/// A box for text, and how the text is set in it.
struct TextStyle {
  int width = 0;
  int height = 0;
  double size = 24;  ///< Pixels. The text shrinks from here until it fits.
  Font font = Font::Serif;
  bool bold = true;
  Color color = 0x4a2020;
  std::optional<Color> outline;
  bool shadow = false;
  Align align = Align::Centre;
  Align valign = Align::Centre;
  int lines = 0;  ///< At most; 0 is as many as fit.
};

/// How a text came to lie in its box.
struct TextFit {
  double size = 0;
  bool overflows = false;  ///< It fits only with a word broken or at a size too small to read.
  int missingGlyphs = 0;
};

/// Accents, outlines and shadows may reach this far beyond the box.
inline constexpr int kTextMargin = 12;

TextFit fitText(const std::string& text, const TextStyle& style, const Language& language);

/// The box with `kTextMargin` on every side.
Bitmap drawText(const std::string& text, const TextStyle& style, const Language& language);

}  // namespace nimbo
