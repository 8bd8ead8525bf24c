#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/display/Picture.h"
#include "platform/text/Languages.h"
#include "platform/text/TextLayout.h"

namespace nimbo {

/// A picture, stretched over `bounds` when that is not its own size.
struct Art {
  std::shared_ptr<const Picture> picture;
  Rect bounds;
};

/// A text box with its corner at the origin.
struct TextBox {
  TextStyle style;
  std::shared_ptr<const LocalisedText> localised;
  std::string fixed;  ///< Shown when there is no localised text.
};

/// A flat rectangle, or without a colour an invisible one that only takes touches.
struct Patch {
  Rect bounds;
  std::optional<Color> color;
};

enum class TouchMode : std::uint8_t {
  All,
  None,      ///< Touches pass through the clip and all inside it.
  Self,      ///< Touches on its children count as touches on the clip.
  Children,  ///< Only its named children take touches.
};

enum class Playback : std::uint8_t { Stopped, Once, Loop };

struct Label {
  std::string name;
  int frame = 1;
  bool stop = false;
};

/// The whole pose of a child at one frame of its parent.
struct Key {
  int frame = 1;
  Pose pose;
  Ease ease = Ease::Linear;  ///< The way from the key before.
};

struct Symbol;

/// A child on a timeline.
struct Placement {
  std::string name;
  std::shared_ptr<const Symbol> symbol;
  int firstFrame = 1;
  int lastFrame = std::numeric_limits<int>::max();
  Pose pose;
  std::vector<Key> keys;  ///< By rising frame. When there are any they stand in for `pose`.
  bool visible = true;
  TouchMode touch = TouchMode::All;
  std::optional<Rect> mask;  ///< In the child's own coordinates.
};

/// The unchanging description from which clips are made, as a package holds it.
struct Symbol {
  std::string className;  ///< Empty unless the package exports it.
  std::variant<std::monostate, Art, TextBox, Patch> content;
  bool button = false;
  /// A row, such as an icon beside its text: in a right-to-left language its children change sides.
  bool mirrored = false;
  int length = 1;
  Playback playback = Playback::Stopped;
  std::vector<Label> labels;
  std::vector<Placement> children;  ///< Bottom first.
};

}  // namespace nimbo
