#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Stage.h"

namespace nimbo {

/// Draws a stage into a bitmap. It flattens the clips into a list of sprites, compares that with the
/// list drawn last and repaints only where they differ. The list is also what keeps decoded pictures
/// and set texts in memory, so these go when they leave the screen; only the pictures of the screen
/// before stay until the next new one, so that going back, as from a close-up to its room, decodes nothing.
class Renderer {
 public:
  explicit Renderer(const Stage& stage);

  /// Brings the picture up to date and returns the parts of it that were repainted.
  std::vector<Rect> draw();

  const Bitmap& picture() const { return picture_; }

  /// One picture, text or flat rectangle, as it lies on the stage.
  struct Sprite {
    std::shared_ptr<const Picture> picture;
    std::shared_ptr<const Bitmap> bitmap;  ///< Null for a flat rectangle.
    Color color = 0;
    Rect bounds;  ///< Before `matrix`.
    Matrix matrix;
    double alpha = 1;
    bool pressed = false;
    Rect area;  ///< The whole pixels of the stage that it may paint.

    bool operator==(const Sprite&) const = default;
  };

 private:
  const Stage& stage_;
  Bitmap picture_{kStageWidth, kStageHeight};
  std::uint64_t revision_ = 0;
  std::vector<Sprite> drawn_;
  std::vector<Sprite> left_;  ///< Of the screen before, what the one drawn last does not show.
};

}  // namespace nimbo
