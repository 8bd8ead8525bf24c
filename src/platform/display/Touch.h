#pragma once

#include <cstdint>
#include <functional>

#include "platform/display/Geometry.h"

namespace nimbo {

class Clip;

/// `Press`, `Release` and `Tap` reach the touched clip and then each clip above it.
enum class Touch : std::uint8_t {
  Press,
  Release,
  Tap,    ///< After `Release`, when the finger came up on the clip that it went down on.
  Leave,  ///< The finger left the stage while down; every listener hears of it.
};

struct TouchEvent {
  Clip& target;  ///< The innermost named clip or button under the finger.
  Point at;      ///< On the stage.
};

using TouchHandler = std::function<void(const TouchEvent&)>;

}  // namespace nimbo
