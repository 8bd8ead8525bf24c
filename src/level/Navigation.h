#pragma once

#include "level/HintRequests.h"
#include "level/ItemHandling.h"

namespace nimbo {

/// Dispatches the taps on the scene clip by the name of what was tapped: the ways back, the room
/// arrows "main1" and so on, and the hotspots, which are named after the close-ups that they open.
class Navigation {
 public:
  Navigation(Stage& stage, LevelHost& host, Scenes& scenes, Inventory& inventory, ItemHandling& items,
             HintRequests& hints, const LevelSounds& sounds, LevelRules& rules);

  void start();
  void stop() { scope_.reset(); }
  /// From a close-up to its room.
  void back();

 private:
  void zoomFun(const TouchEvent& event);
  void closeItemCloseUp();
  void openCloseUp(const std::string& label);
  bool isPartOfScene(const Clip& clip) const;

  Scenes& scenes_;
  Inventory& inventory_;
  ItemHandling& items_;
  HintRequests& hints_;
  const LevelSounds& sounds_;
  LevelRules& rules_;
  Scope scope_;
  Clip& fade_;
};

}  // namespace nimbo
