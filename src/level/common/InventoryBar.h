#pragma once

#include "level/HintDisplay.h"

namespace nimbo {

/// The frame around the inventory strip: two arrows that scroll it while they are held, and the button
/// of the in-level settings.
class InventoryBar {
 public:
  InventoryBar(Stage& stage, LevelHost& host, Scenes& scenes, Inventory& inventory, HintDisplay& hints);

  void stopScrolling() { held_.reset(); }

  Signal<> settingsPressed;

 private:
  void hold(int direction);

  Inventory& inventory_;
  HintDisplay& hints_;
  Scope scope_;
  Scope held_;
  bool moved_ = false;
};

}  // namespace nimbo
