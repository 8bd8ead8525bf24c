#pragma once

#include <string>

#include "level/Scenes.h"

namespace nimbo {

/// The short message `Mtxt` that shows over a scene for a moment.
class Messages {
 public:
  /// Frames that bring their own text.
  static constexpr int kWrongCombination = 4;
  static constexpr int kStripFull = 5;

  Messages(Stage& stage, Scenes& scenes);

  /// Shows a frame for two seconds, with `text` when it has none of its own. The delay of an earlier
  /// message is not called off.
  void Mcfun(int frame, const std::string& text = {});
  /// Shows any text for long enough to read it, whatever was shown before.
  void say(const std::string& text);
  void hide();

 private:
  void show(int frame, const std::string& text);

  Clip& Mtxt_;
  Scope scope_;
};

}  // namespace nimbo
