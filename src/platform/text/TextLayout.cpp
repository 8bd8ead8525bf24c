#include "platform/text/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/display/Canvas.h"

namespace nimbo {
namespace {

constexpr double kSmallestReadable = 12;
constexpr double kSmallestDrawn = 6;
constexpr double kShrinkStep = 0.93;
constexpr Color kShadowColor = 0x2e1424;

template <typename T>
using Object = std::unique_ptr<T, decltype(&g_object_unref)>;

std::string families(Font font, const Language& language) {
  const std::string_view code = language.code;
  const char* han = code == "ja" ? "JP" : code == "ko" ? "KR" : code == "zh_TW" ? "TC" : "SC";
  return std::string(font == Font::Serif ? "Noto Serif" : "Noto Sans") +
         ",Noto Sans Arabic,Noto Sans Devanagari,Noto Sans Thai,Noto Sans CJK " + han;
}

/// Set outright, because the fonts' own line heights differ far more than their letters need.
double lineHeight(const Language& language) {
  const bool stacksMarks = language.code == "ar" || language.code == "hi" || language.code == "th";
  return stacksMarks ? 1.45 : 1.25;
}

/// Japanese may break between any two kana, but a line that breaks inside a word written in katakana reads
/// badly; a word joiner between its letters keeps it whole unless it is too long for the line alone.
std::string withKatakanaWordsKept(const char* text) {
  const auto isKatakana = [](gunichar letter) {
    return letter >= 0x30a1 && letter <= 0x30fc && letter != 0x30fb;
  };
  std::string kept;
  gunichar before = 0;
  for (const char* next = text; *next != 0; next = g_utf8_next_char(next)) {
    const gunichar letter = g_utf8_get_char(next);
    if (isKatakana(before) && isKatakana(letter)) kept += "\u2060";
    kept.append(next, static_cast<const char*>(g_utf8_next_char(next)));
    before = letter;
  }
  return kept;
}

PangoContext* sharedContext() {
  thread_local const Object<PangoContext> context = [] {
    Object<PangoContext> made(pango_font_map_create_context(pango_cairo_font_map_get_default()),
                              g_object_unref);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(made.get(), options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(made.get(), FALSE);
    return made;
  }();
  return context.get();
}

/// A text set in its box at the largest size at which it fits.
class Paragraph {
 public:
  Paragraph(const std::string& text, const TextStyle& style, const Language& language)
      : style_(style), language_(language), layout_(pango_layout_new(sharedContext()), g_object_unref) {
    const std::unique_ptr<gchar, decltype(&g_free)> valid(g_utf8_make_valid(text.c_str(), -1), g_free);
    // A sentence of a right-to-left language runs that way even when it begins with a Latin name.
    const bool rightToLeft = language.rightToLeft && hasArabicLetter(valid.get());
    const std::string words = language.code == "ja" ? withKatakanaWordsKept(valid.get()) : valid.get();
    pango_layout_set_text(get(), ((rightToLeft ? "\u200f" : "") + words).c_str(), -1);
    pango_layout_set_width(get(), style.width * PANGO_SCALE);
    setSize(style.size);
    overflows_ = !shrinkToFit(std::min(style.size, kSmallestReadable));
    if (overflows_) {
      pango_layout_set_wrap(get(), PANGO_WRAP_WORD_CHAR);
      shrinkToFit(kSmallestDrawn);
    } else {
      balanceLines();
    }
    // The sides follow the language, also for a paragraph of digits or Latin letters alone. Pango swaps
    // left and right in a paragraph that runs from the right, and lines set narrower than the box still lie
    // where its alignment puts them.
    const bool fromRight = (style.align == Align::End) != language.rightToLeft;
    const bool runsLeft = pango_layout_get_line_readonly(get(), 0)->resolved_dir == PANGO_DIRECTION_RTL;
    pango_layout_set_alignment(get(), style.align == Align::Centre ? PANGO_ALIGN_CENTER
                                      : fromRight != runsLeft      ? PANGO_ALIGN_RIGHT
                                                                   : PANGO_ALIGN_LEFT);
    const int spare = style.width - pango_layout_get_width(get()) / PANGO_SCALE;
    left_ = style.align == Align::Centre ? spare / 2 : fromRight ? spare : 0;
  }

  PangoLayout* get() const { return layout_.get(); }
  /// Where the lines begin across the box.
  int left() const { return left_; }
  TextFit fit() const { return {size_, overflows_, pango_layout_get_unknown_glyphs_count(get())}; }

  double top() const {
    const PangoRectangle lines = extent();
    const double spare = style_.height - lines.height;
    return (style_.valign == Align::Start ? 0 : style_.valign == Align::End ? spare : spare / 2) - lines.y;
  }

 private:
  static bool hasArabicLetter(const char* text) {
    for (; *text != 0; text = g_utf8_next_char(text)) {
      if (g_unichar_get_script(g_utf8_get_char(text)) == G_UNICODE_SCRIPT_ARABIC) return true;
    }
    return false;
  }

  PangoRectangle extent() const {
    PangoRectangle logical;
    pango_layout_get_pixel_extents(get(), nullptr, &logical);
    return logical;
  }

  void setSize(double size) {
    size_ = size;
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, families(style_.font, language_).c_str());
    pango_font_description_set_weight(font, style_.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(get(), font);
    pango_font_description_free(font);

    PangoAttrList* attributes = pango_attr_list_new();
    const std::string tag(language_.code);
    pango_attr_list_insert(attributes, pango_attr_language_new(pango_language_from_string(tag.c_str())));
    pango_attr_list_insert(attributes, pango_attr_line_height_new_absolute(
                                           pango_units_from_double(size * lineHeight(language_))));
    pango_layout_set_attributes(get(), attributes);
    pango_attr_list_unref(attributes);
  }

  bool fits() const {
    const int lines = pango_layout_get_line_count(get());
    // The room above the first line and below the last may lie outside the box.
    const double height = size_ * (lineHeight(language_) * (lines - 1) + 1.1);
    return extent().width <= style_.width + 1 && height <= style_.height &&
           (style_.lines == 0 || lines <= style_.lines);
  }

  /// Breaks the lines at the narrowest width that needs no more of them, so that a paragraph does not end
  /// in a word alone on its last line.
  void balanceLines() {
    const int lines = pango_layout_get_line_count(get());
    if (lines < 2) return;
    int narrow = style_.width / 2;
    int wide = style_.width;
    while (wide - narrow > 2) {
      const int middle = (narrow + wide) / 2;
      pango_layout_set_width(get(), middle * PANGO_SCALE);
      const bool same = pango_layout_get_line_count(get()) == lines && extent().width <= middle + 1;
      (same ? wide : narrow) = middle;
    }
    pango_layout_set_width(get(), wide * PANGO_SCALE);
  }

  bool shrinkToFit(double smallest) {
    while (!fits()) {
      if (size_ <= smallest) return false;
      setSize(std::max(smallest, std::floor(size_ * kShrinkStep)));
    }
    return true;
  }

  const TextStyle& style_;
  const Language& language_;
  Object<PangoLayout> layout_;
  double size_ = 0;
  bool overflows_ = false;
  int left_ = 0;
};

}  // namespace

TextFit fitText(const std::string& text, const TextStyle& style, const Language& language) {
  return Paragraph(text, style, language).fit();
}

Bitmap drawText(const std::string& text, const TextStyle& style, const Language& language) {
  const Paragraph paragraph(text, style, language);
  const double size = paragraph.fit().size;
  const double top = std::round(kTextMargin + paragraph.top());

  Bitmap bitmap(style.width + 2 * kTextMargin, style.height + 2 * kTextMargin);
  const Canvas canvas = canvasOn(bitmap);
  cairo_t* pen = canvas.get();
  cairo_set_line_join(pen, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(pen, std::min(2 + size / 9, 12.0));
  const auto paint = [&](double drop, bool outlined, Color color, double alpha) {
    setColor(pen, color, alpha);
    cairo_move_to(pen, kTextMargin + paragraph.left(), top + drop);
    if (outlined) {
      pango_cairo_layout_path(pen, paragraph.get());
      cairo_stroke(pen);
    } else {
      pango_cairo_show_layout(pen, paragraph.get());
    }
  };
  if (style.shadow) paint(std::min(1 + size / 24, 4.0), style.outline.has_value(), kShadowColor, 0.55);
  if (style.outline) paint(0, true, *style.outline, 1);
  paint(0, false, style.color, 1);
  return bitmap;
}

}  // namespace nimbo
