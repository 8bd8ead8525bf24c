/*
 * Turns the tree of clips into a flat list of sprites, back to front, and repaints the areas where
 * that list differs from the last one. `draw` drives it all: `flatten` collects the sprites
 * without decoding pictures, then the bitmaps are fetched, then `differences` finds the areas, and
 * `paint` fills each through Cairo. The lists `drawn_` and `left_` hold the bitmaps that `Picture`
 * itself refers to only weakly, so the order in which they are changed decides what must be
 * decoded again.
 */
#include "platform/display/Renderer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <unordered_set>

#include "platform/display/Canvas.h"

namespace nimbo {
namespace {

using Sprite = Renderer::Sprite;

constexpr Color kBackdrop = 0x2e1424;
constexpr double kPressedScale = 0.95;
constexpr double kPressedShade = 0.22;
constexpr double kFaintest = 1.0 / 255;

/// What a clip hands down to all inside it.
struct Inherited {
  Matrix matrix;
  double alpha = 1;
  // In stage coordinates; masks can only shrink it.
  Rect window = kStageRect;
  bool pressed = false;
};

Rect wholePixels(const Rect& rect) {
  const double left = std::floor(rect.x);
  const double top = std::floor(rect.y);
  return {left, top, std::ceil(rect.right()) - left, std::ceil(rect.bottom()) - top};
}

bool onlyMoves(const Matrix& matrix) { return matrix == Matrix{.dx = matrix.dx, .dy = matrix.dy}; }

// Shrinks about the centre, then moves down by 1. For bounds of 100 by 40 at the origin, the left
// edge goes to 2.5, the right to 97.5, the top to 2, and the bottom stays at 40.
Matrix sunk(const Rect& bounds) {
  const Point centre = bounds.centre();
  return {
      kPressedScale, 0, 0, kPressedScale, centre.x * (1 - kPressedScale), centre.y * (1 - kPressedScale) + 1};
}

/// The sprite of a clip's own content, if any of it falls on the stage. Pictures stay undecoded.
std::optional<Sprite> spriteOf(const Clip& clip, const Inherited& state) {
  Sprite sprite{.matrix = state.matrix, .alpha = state.alpha, .pressed = state.pressed};
  const auto& content = clip.symbol().content;
  const auto* box = std::get_if<TextBox>(&content);
  if (const auto* art = std::get_if<Art>(&content)) {
    sprite.picture = art->picture;
    sprite.bounds = art->bounds;
  } else if (const auto* patch = std::get_if<Patch>(&content); patch != nullptr && patch->color) {
    sprite.color = *patch->color;
    sprite.bounds = patch->bounds;
  } else if (box != nullptr) {
    sprite.bounds =
        Rect{0, 0, static_cast<double>(box->style.width), static_cast<double>(box->style.height)}.grown(
            kTextMargin);
  } else {
    return std::nullopt;
  }
  if (onlyMoves(sprite.matrix)) {
    // On whole pixels a picture is copied, not resampled: sharp and fast.
    sprite.matrix.dx = std::round(sprite.matrix.dx);
    sprite.matrix.dy = std::round(sprite.matrix.dy);
  }
  const Rect reach = sprite.matrix.map(sprite.bounds);
  // The sum is finite only if both edges are, so one test catches an infinity or NaN in either.
  if (!std::isfinite(reach.right() + reach.bottom()) || !reach.overlaps(state.window)) return std::nullopt;
  // Rounded outwards, so 10.4 to 20.2 becomes 10 to 21. Whole pixels keep the clip in `paint` from
  // blending half-covered edges with what was there before.
  sprite.area = wholePixels(reach.intersected(state.window));
  if (box != nullptr) {
    // Fetched only now, so that a text outside the window costs nothing.
    sprite.bitmap = clip.textBitmap();
    if (!sprite.bitmap) return std::nullopt;
  }
  return sprite;
}

bool hidesAllBelow(const Sprite& sprite) {
  // Pictures have no bitmap yet at this stage, so their header's flag decides. Without a picture,
  // a bitmap means text, which lets the ground show through, and none means a flat colour.
  const bool opaque = sprite.picture ? sprite.picture->opaque() : !sprite.bitmap;
  return opaque && sprite.alpha >= 1 && onlyMoves(sprite.matrix) && sprite.area == kStageRect;
}

void flatten(const Clip& clip, Inherited state, const Clip* pressed, std::vector<Sprite>& sprites) {
  // Clamping means a child can never be more solid than its parent, so a clip that is too faint
  // can be skipped with all inside it.
  state.alpha *= std::clamp(clip.pose().alpha, 0.0, 1.0);
  if (!clip.visible() || state.alpha < kFaintest) return;
  state.matrix = state.matrix * clip.pose().matrix();
  if (&clip == pressed && clip.symbol().button) {
    // Applied inside the pose, so the clip's own mask and children sink with it.
    state.matrix = state.matrix * sunk(clip.localBounds());
    state.pressed = true;
  }
  if (clip.mask()) state.window = state.window.intersected(state.matrix.map(*clip.mask()));

  if (auto sprite = spriteOf(clip, state)) {
    // This drops even the backdrop. Pictures covered here are not decoded, and changes beneath
    // cause no repaint.
    if (hidesAllBelow(*sprite)) sprites.clear();
    sprites.push_back(std::move(*sprite));
  }
  for (const ClipPtr& child : clip.children()) flatten(*child, state, pressed, sprites);
}

/// The areas of the sprites that are not in both lists in the same order, merged where they meet.
std::vector<Rect> differences(const std::vector<Sprite>& before, const std::vector<Sprite>& after) {
  std::vector<Rect> areas;
  const auto note = [&areas](const Sprite& sprite) {
    Rect area = sprite.area;
    // The grown area may now meet others, so the search starts over until none overlaps. With 0 to
    // 10 and 20 to 30 on the same rows, adding 5 to 25 leaves a single area from 0 to 30.
    while (true) {
      const auto met =
          std::ranges::find_if(areas, [&area](const Rect& other) { return other.overlaps(area); });
      if (met == areas.end()) break;
      area = area.united(*met);
      areas.erase(met);
    }
    areas.push_back(area);
  };
  auto unmatched = before.begin();
  for (const Sprite& sprite : after) {
    // Looks only past the last match, since order decides what covers what. From A B C to A C D, B
    // is noted as skipped and D as new; from A B to B A, A is noted.
    const auto same = std::find(unmatched, before.end(), sprite);
    if (same == before.end()) {
      note(sprite);
    } else {
      std::for_each(unmatched, same, note);
      unmatched = same + 1;
    }
  }
  std::for_each(unmatched, before.end(), note);
  return areas;
}

std::unordered_set<const Picture*> picturesOf(const std::vector<Sprite>& sprites) {
  std::unordered_set<const Picture*> pictures;
  for (const Sprite& sprite : sprites) {
    if (sprite.picture) pictures.insert(sprite.picture.get());
  }
  return pictures;
}

/// Whether pictures that were not on show cover at least half the stage, as when a scene or screen
/// replaces another.
bool isNewScreen(const std::vector<Sprite>& before, const std::vector<Sprite>& after) {
  const std::unordered_set<const Picture*> shown = picturesOf(before);
  double area = 0;
  for (const Sprite& sprite : after) {
    // Overlapping pictures count in full each. A single new one of 640 by 720 is exactly half and
    // suffices; texts and flat colours do not count.
    if (sprite.picture && !shown.contains(sprite.picture.get()))
      area += sprite.area.width * sprite.area.height;
  }
  return area >= kStageRect.width * kStageRect.height / 2;
}

void addRectangle(cairo_t* pen, const Rect& rect) {
  cairo_rectangle(pen, rect.x, rect.y, rect.width, rect.height);
}

void paintBitmap(cairo_t* pen, const Bitmap& bitmap, const Rect& bounds, const Sprite& sprite) {
  const Matrix& outer = sprite.matrix;
  // Maps bitmap pixels to the stage, stretching the bitmap over `bounds`. Cairo wants the opposite
  // direction for a pattern, hence the inversion, which fails for a flattened sprite.
  const Matrix m =
      outer * Matrix{bounds.width / bitmap.width, 0, 0, bounds.height / bitmap.height, bounds.x, bounds.y};
  cairo_matrix_t toBitmap{m.xx, m.yx, m.xy, m.yy, m.dx, m.dy};
  if (cairo_matrix_invert(&toBitmap) != CAIRO_STATUS_SUCCESS) return;

  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surfaceOf(bitmap).get());
  cairo_pattern_set_matrix(pattern, &toBitmap);
  // The area one bitmap pixel covers on the stage. 400 by 400 shown at 160 by 160 gives 0.16 and
  // the better filter; at 300 by 300 it is 0.56, and bilinear will do.
  const double shrink = std::abs(m.xx * m.yy - m.xy * m.yx);
  cairo_pattern_set_filter(pattern,
                           shrink < 0.25 && shrink > 0.01 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_BILINEAR);
  cairo_set_source(pen, pattern);
  cairo_paint_with_alpha(pen, sprite.alpha);
  if (sprite.pressed) {
    setColor(pen, kBackdrop, kPressedShade * sprite.alpha);
    // Using the picture as the mask shades only where it has pixels.
    cairo_mask(pen, pattern);
  }
  cairo_pattern_destroy(pattern);
}

void paint(Bitmap& target, const Sprite& sprite, const Rect& area) {
  // A canvas for each sprite: Cairo's errors stick, and one absurd sprite must not blank the rest.
  const Canvas canvas = canvasOn(target);
  cairo_t* pen = canvas.get();
  addRectangle(pen, area);
  // Set before the transform, as `area` is in stage coordinates. It also clears the path, so the
  // next rectangle stands alone.
  cairo_clip(pen);
  if (!sprite.bitmap) {
    const Matrix& m = sprite.matrix;
    const cairo_matrix_t matrix{m.xx, m.yx, m.xy, m.yy, m.dx, m.dy};
    cairo_transform(pen, &matrix);
    addRectangle(pen, sprite.bounds);
    setColor(pen, sprite.color, sprite.alpha);
    cairo_fill_preserve(pen);
    if (sprite.pressed) {
      setColor(pen, kBackdrop, kPressedShade * sprite.alpha);
      cairo_fill_preserve(pen);
    }
    cairo_new_path(pen);
    return;
  }
  paintBitmap(pen, *sprite.bitmap, sprite.bounds, sprite);
}

}  // namespace

Renderer::Renderer(const Stage& stage) : stage_(stage) { picture_.opaque = true; }

std::vector<Rect> Renderer::draw() {
  if (revision_ == stage_.revision()) return {};
  revision_ = stage_.revision();

  // An opaque ground across the whole stage: old pixels get painted over without being cleared
  // first.
  std::vector<Sprite> sprites{{.color = kBackdrop, .bounds = kStageRect, .area = kStageRect}};
  flatten(stage_.root(), {}, stage_.pressed(), sprites);
  const std::unordered_set<const Picture*> coming = picturesOf(sprites);
  const bool newScreen = isNewScreen(drawn_, sprites);
  // What the screen before the last does not show again goes before anything is decoded, so that no more
  // than two screens' pixels are held at once.
  if (newScreen)
    std::erase_if(left_, [&coming](const Sprite& kept) { return !coming.contains(kept.picture.get()); });
  // Must come before `differences`, which compares bitmaps too, and while `drawn_` and `left_`
  // still hold the old pixels for reuse.
  for (Sprite& sprite : sprites) {
    if (sprite.picture) sprite.bitmap = sprite.picture->bitmap();
  }
  if (newScreen) {
    // Only now may the older pixels go, as the new sprites hold those they share. Going from room
    // to close-up puts the room's pictures here; on the way back they are found alive, and the
    // close-up's take their place.
    left_.clear();
    std::ranges::copy_if(drawn_, std::back_inserter(left_), [&coming](const Sprite& shown) {
      return shown.picture && !coming.contains(shown.picture.get());
    });
  }
  std::vector<Rect> areas = differences(drawn_, sprites);
  drawn_ = std::move(sprites);

  // Unchanged sprites are painted again too where they cross an area. As the areas do not overlap,
  // no pixel is blended twice.
  for (const Rect& area : areas) {
    for (const Sprite& sprite : drawn_) {
      if (sprite.area.overlaps(area)) paint(picture_, sprite, sprite.area.intersected(area));
    }
  }
  return areas;
}

}  // namespace nimbo
