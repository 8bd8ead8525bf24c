/*
 * Does the arithmetic of placing things: upright rectangles, affine maps, the matrix of a pose,
 * and easing and blending over time. A pose becomes a matrix, matrices are multiplied with the
 * outer one on the left, and the product maps points and rectangles outwards or, through `unmap`,
 * points back in. Results depend on the arguments and the object alone.
 */
#include "platform/display/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nimbo {

// The right and bottom edges lie outside, so a point on the border between two adjoining
// rectangles belongs to one of them only.
bool Rect::contains(Point point) const {
  return point.x >= x && point.x < right() && point.y >= y && point.y < bottom();
}

Rect Rect::intersected(const Rect& other) const {
  const double left = std::max(x, other.x);
  const double top = std::max(y, other.y);
  const Rect common{left, top, std::min(right(), other.right()) - left,
                    std::min(bottom(), other.bottom()) - top};
  // Rectangles that are apart would give a negative size here; they all become the same zero
  // rectangle.
  return common.empty() ? Rect{} : common;
}

Rect Rect::united(const Rect& other) const {
  if (empty()) return other;
  if (other.empty()) return *this;
  const double left = std::min(x, other.x);
  const double top = std::min(y, other.y);
  return {left, top, std::max(right(), other.right()) - left, std::max(bottom(), other.bottom()) - top};
}

Point Matrix::map(Point point) const {
  return {xx * point.x + xy * point.y + dx, yx * point.x + yy * point.y + dy};
}

Rect Matrix::map(const Rect& rect) const {
  if (rect.empty()) return {};
  const Point centre = map(rect.centre());
  // For a quarter turn of a 100 by 20 rectangle, |xx| is 0 and |xy| is 1, so the width becomes 20
  // and the height 100.
  const double width = std::abs(xx) * rect.width + std::abs(xy) * rect.height;
  const double height = std::abs(yx) * rect.width + std::abs(yy) * rect.height;
  return {centre.x - width / 2, centre.y - height / 2, width, height};
}

Point Matrix::unmap(Point point) const {
  const double determinant = xx * yy - xy * yx;
  const double x = point.x - dx;
  const double y = point.y - dy;
  return {(yy * x - xy * y) / determinant, (xx * y - yx * x) / determinant};
}

Matrix Matrix::operator*(const Matrix& inner) const {
  const Point origin = map(Point{inner.dx, inner.dy});
  return {xx * inner.xx + xy * inner.yx,
          yx * inner.xx + yy * inner.yx,
          xx * inner.xy + xy * inner.yy,
          yx * inner.xy + yy * inner.yy,
          origin.x,
          origin.y};
}

Matrix Pose::matrix() const {
  if (rotation == 0) return {scaleX, 0, 0, scaleY, x, y};
  const double angle = rotation * std::numbers::pi / 180;
  const double cosine = std::cos(angle);
  const double sine = std::sin(angle);
  // Scales first, then turns, then moves.
  return {cosine * scaleX, sine * scaleX, -sine * scaleY, cosine * scaleY, x, y};
}

double eased(Ease ease, double t) {
  constexpr double kOvershoot = 1.7;
  const double rest = 1 - t;
  switch (ease) {
    case Ease::In:
      return t * t;
    case Ease::Out:
      return 1 - rest * rest;
    case Ease::InOut:
      return t * t * (3 - 2 * t);
    case Ease::Back:
      // Starts at 0 (1 + 1.7 - 2.7), passes 1, peaks at about 1.10 near `t` = 0.58 and settles at
      // 1.
      return 1 + rest * rest * (kOvershoot - (kOvershoot + 1) * rest);
    case Ease::Linear:
      break;
  }
  return t;
}

// A share above 1, as `Ease::Back` yields, goes past `to`. Angles blend as plain numbers: 350 to
// 10 turns back through 180.
Pose between(const Pose& from, const Pose& to, double share) {
  return {std::lerp(from.x, to.x, share),
          std::lerp(from.y, to.y, share),
          std::lerp(from.scaleX, to.scaleX, share),
          std::lerp(from.scaleY, to.scaleY, share),
          std::lerp(from.rotation, to.rotation, share),
          std::lerp(from.alpha, to.alpha, share)};
}

}  // namespace nimbo
