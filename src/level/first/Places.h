#pragma once

#include "level/Primitives.h"
#include "level/first/Plan.h"

namespace nimbo::first {

/// Sets the pictures of the three rooms and of their close-ups from the save, and arms what can be
/// opened and taken there.
class Places {
 public:
  Places(Scenes& scenes, LevelSave& save, Primitives& primitives);

  void enterRoom(std::string_view room);
  void enterCloseUp(const Spot& spot);
  /// Shows the vases of a row of flowers as emptied for those that are taken.
  void markFlowers(Clip& row) const;

 private:
  void showInRoom(const Spot& spot) const;
  void offerItems(const Spot& spot);

  Scenes& scenes_;
  LevelSave& save_;
  Primitives& primitives_;
};

}  // namespace nimbo::first
