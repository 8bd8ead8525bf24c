#pragma once

#include "level/HintDisplay.h"
#include "level/LevelRules.h"

namespace nimbo {

/// What the player does with the items of the strip: a press names and selects one and either opens its
/// close-up or starts a drag, and a drop or a later tap on the right target uses it.
class ItemHandling {
 public:
  ItemHandling(Stage& stage, LevelHost& host, Scenes& scenes, Inventory& inventory, HintDisplay& hints,
               const LevelSounds& sounds, LevelRules& rules);

  /// Ends a press or a drag and puts the item back.
  void upFun1();
  /// Uses the selected item on what lies at a point of the stage, if that is one of its targets.
  bool useByTap(Point at);

 private:
  void downFun(int slot);
  void startDrag();
  void upFun();
  void use(int item, const ItemUse& use);

  Scenes& scenes_;
  Inventory& inventory_;
  HintDisplay& hints_;
  const LevelSounds& sounds_;
  LevelRules& rules_;
  Scope scope_;
  Scope press_;  ///< Ends when the finger comes up.
  Clip& tooltips_;
  Clip& movieMc1_;  ///< The copy of the item that follows the finger.
  int slot_ = 0;    ///< The slot being pressed.
  int item_ = 0;
};

}  // namespace nimbo
