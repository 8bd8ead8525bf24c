#pragma once

#include <cstdint>

namespace nimbo {

inline constexpr int kStageWidth = 1280;
inline constexpr int kStageHeight = 720;

/// 0xRRGGBB.
using Color = std::uint32_t;

struct Point {
  double x = 0;
  double y = 0;

  bool operator==(const Point&) const = default;
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  double right() const { return x + width; }
  double bottom() const { return y + height; }
  Point centre() const { return {x + width / 2, y + height / 2}; }
  bool empty() const { return !(width > 0 && height > 0); }
  bool contains(Point point) const;
  bool overlaps(const Rect& other) const { return !intersected(other).empty(); }
  Rect intersected(const Rect& other) const;
  Rect united(const Rect& other) const;
  Rect grown(double margin) const {
    return {x - margin, y - margin, width + 2 * margin, height + 2 * margin};
  }

  bool operator==(const Rect&) const = default;
};

inline constexpr Rect kStageRect{0, 0, kStageWidth, kStageHeight};

/// An affine map: x' = xx·x + xy·y + dx, y' = yx·x + yy·y + dy.
struct Matrix {
  double xx = 1;
  double yx = 0;
  double xy = 0;
  double yy = 1;
  double dx = 0;
  double dy = 0;

  Point map(Point point) const;
  /// The smallest upright rectangle around the mapped one.
  Rect map(const Rect& rect) const;
  /// The point that maps to the given one; not finite when the map flattens the plane.
  Point unmap(Point point) const;
  /// `inner` first, then this.
  Matrix operator*(const Matrix& inner) const;

  bool operator==(const Matrix&) const = default;
};

/// Where a clip stands in its parent, and how solid it is.
struct Pose {
  double x = 0;
  double y = 0;
  double scaleX = 1;
  double scaleY = 1;
  double rotation = 0;  ///< Degrees, clockwise.
  double alpha = 1;

  Matrix matrix() const;

  bool operator==(const Pose&) const = default;
};

enum class Ease : std::uint8_t { Linear, In, Out, InOut, Back };

/// The share of the way that is covered after the share `t` of the time.
double eased(Ease ease, double t);

Pose between(const Pose& from, const Pose& to, double share);

}  // namespace nimbo
