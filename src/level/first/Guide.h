#pragma once

#include "level/first/Bouquet.h"

namespace nimbo::first {

/// Knows the way through level 1: the hint that fits the scene on show, and the next move of the
/// solution, which gathers everything first and binds the bouquet last.
class Guide {
 public:
  Guide(const Scenes& scenes, LevelSave& save, const Inventory& inventory, const Bouquet& bouquet);

  Hint hint();
  /// The hint that was put off until the bouquet's close-up is closed, if one is due; it is given once.
  std::optional<Hint> takePromisedHint();
  Move nextMove() const;

 private:
  Hint roomHint(std::string_view room) const;
  Hint closeUpHint(const Spot& spot) const;
  Hint bouquetHint();
  Hint conditionCheck();  ///< What the bouquet lacks next, and where to get it.
  bool frontRoomCleared() const { return kFlowerSpot.done(save_) && kSpraySpot.done(save_); }

  Move moveInRoom(std::string_view room) const;
  Move moveInBouquet() const;

  const Scenes& scenes_;
  LevelSave& save_;
  const Inventory& inventory_;
  const Bouquet& bouquet_;
};

}  // namespace nimbo::first
