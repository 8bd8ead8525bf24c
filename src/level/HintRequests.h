#pragma once

#include "level/HintDisplay.h"

namespace nimbo {

/// Gives a hint: a free one at once, any other when the host has granted it.
class HintRequests {
 public:
  HintRequests(Stage& stage, LevelHost& host, LevelSave& save, HintDisplay& display);

  void give(const Hint& hint);
  /// The player has opened the hotspot with this id, which makes its room hint free.
  void visited(int hotspotId);

  /// The balance may have changed.
  Signal<> charged;

 private:
  LevelHost& host_;
  LevelSave& save_;
  HintDisplay& display_;
  Scope scope_;
  int HID_ = 0;  ///< The hotspot hinted at or visited last.
};

}  // namespace nimbo
