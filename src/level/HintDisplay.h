#pragma once

#include "level/Hint.h"
#include "level/Inventory.h"
#include "level/LevelSounds.h"
#include "level/Messages.h"

namespace nimbo {

/// Shows a hint on the overlays above the scene: a glow, a text, or a hand that demonstrates a drag.
class HintDisplay {
 public:
  HintDisplay(Stage& stage, LevelHost& host, Scenes& scenes, LevelSave& save, Inventory& inventory,
              const LevelSounds& sounds);

  void showHint(const Hint& hint);
  /// Shows the text-hint box on one of its frames.
  void showText(int frame, const std::string& text);
  void hideText();
  /// Clears every glow and ends a demonstration. Every tap that changes the game calls it.
  void GlowVisFalseFun();

  /// While the hand moves the hint button does nothing.
  bool demonstrating() const { return demonstrating_; }
  /// Moves the glow between a scroll arrow and the item as that enters or leaves the window.
  void stripMoved();

 private:
  void glowOn(std::string_view overlay, int frame, const Clip* target);
  void InventoryDisplay(const Hint& hint);
  void moveHand(int slot, Point to);
  /// Where, in the space of `overlay`, a finger reaches `target`: its middle unless something lies above.
  Point pointOn(const Clip& overlay, const Clip& target) const;

  const Stage& stage_;
  Scenes& scenes_;
  LevelSave& save_;
  Inventory& inventory_;
  Scope controls_;
  Scope shown_;  ///< Ends with the hint on show.
  ClipPtr hintGlow_;
  ClipPtr hintGlow1_;  ///< The glow on an item.
  ClipPtr hand_;
  Hint itemHint_;
  int scrollNeeded_ = 0;  ///< The direction of the arrow that the item hint glows on.
  bool demonstrating_ = false;
};

}  // namespace nimbo
