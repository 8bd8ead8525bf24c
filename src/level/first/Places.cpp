/*
 * Brings rooms and close-ups into line with the save each time they are entered. In a room this
 * only sets pictures and hides finished hotspots; in a close-up it also arms the lid, the items or
 * the one after the other. Spots are told apart by address, so callers must pass the entries of
 * the plan, not copies.
 */
#include "level/first/Places.h"

namespace nimbo::first {

Places::Places(Scenes& scenes, LevelSave& save, Primitives& primitives)
    : scenes_(scenes), save_(save), primitives_(primitives) {}

void Places::enterRoom(std::string_view room) {
  for (const Spot* spot : kSpots) {
    if (spot->room == room) showInRoom(*spot);
  }
  if (room == kDoorSpot.room) scenes_.at("main2").setVisible(kDoorSpot.done(save_));
  if (room == kBoxSpot.room) scenes_.at("oc3").setVisible(!save_.taken(kRibbon));
}

void Places::showInRoom(const Spot& spot) const {
  const bool done = spot.done(save_);
  scenes_.at(spot.scene).setVisible(!done);
  if (spot.lid != nullptr) scenes_.at(spot.lid->clip).gotoAndStop(spot.shut(save_) ? "a1" : "a2");
  if (&spot == &kFlowerSpot) {
    markFlowers(scenes_.at("mc1a"));
  } else if (Clip* item = scenes_.gameMc().find(clipOf(spot.firstItem))) {
    // The door has no item and looks for "obj0", so a clip that is not found must be allowed for.
    item->setVisible(!done);
  }
}

void Places::markFlowers(Clip& row) const {
  for (const int flower : kFlowers) {
    row.at("n" + std::to_string(flower)).gotoAndStop(save_.taken(flower) ? 2 : 1);
  }
}

void Places::enterCloseUp(const Spot& spot) {
  if (&spot == &kFlowerSpot) markFlowers(scenes_.at("mc1"));
  if (spot.lid == nullptr) return offerItems(spot);

  Clip& lid = scenes_.at(spot.lid->clip);
  // Set up before the lid is moved, because both ways on, the jump to "a2" and the player's tap,
  // end at this label.
  scenes_.stopAt(lid, "a2", [this, &spot] {
    // Behind the door there is nothing to take; once open, it leads straight into the next room.
    if (&spot == &kDoorSpot) return scenes_.show("main2");
    offerItems(spot);
  });
  if (!spot.shut(save_)) return lid.gotoAndStop("a2");
  primitives_.Click_Movefun(lid, spot.lid->key, "a1", spot.lid->sound);
}

void Places::offerItems(const Spot& spot) {
  // For the flowers this runs from 1 to 5. Each item's clip is armed separately, so they can be
  // taken in any order.
  for (int item = spot.firstItem; item < spot.firstItem + spot.itemCount; ++item) {
    primitives_.object_takenfun(scenes_.at(clipOf(item)), item);
  }
}

}  // namespace nimbo::first
