/*
 * Works out hints and solution moves from the scene on show, the save and the strip, without a
 * plan of its own that could go stale. Both begin by sorting the scene into room, close-up or
 * bouquet. Hints follow what the player is looking at, whereas moves follow the order of `kSpots`
 * and turn to the bouquet only when nothing is left to gather. One hint is split in two:
 * conditionCheck() sends the player back and notes a promise in the save, which takePromisedHint()
 * redeems later.
 */
#include "level/first/Guide.h"

namespace nimbo::first {
namespace {

/// Set while the box is to be pointed out on leaving the bouquet's close-up.
constexpr const char* kBoxHintPromised = "clue1";

// Frames of the pointer overlay, beside those of the spots.
constexpr int kPointAtFlowers = 15;
constexpr int kPointAtBouquet = 16;
constexpr int kPointAtFirstRoom = 17;
constexpr int kPointAtOpenDoor = 19;

// Ids in the records of hints.
constexpr int kItemHints = 100;
constexpr int kCardHint = 250;
constexpr int kChocolateHint = 251;

// The spray is not asked for here; if it is missing, conditionCheck() leads to it from the
// close-up.
constexpr std::array<int, 4> kBesideFlowers{kRibbon, kWrapper, kCard, kChocolate};

Hint pointOut(int item, std::string target = {}) {
  // The offset gives each item its own id: the box, item 8, gets 108.
  return Hint::useItem(kItemHints + item, item, std::move(target));
}

Hint leadTo(const Spot& spot) { return Hint::otherRoom(spot.hintId, std::string(spot.room), spot.scene); }

/// The rooms lie in a row.
std::string roomTowards(std::string_view room, std::string_view goal) {
  std::string next(room);
  // Moves one room at a time: from "main1" towards "main3" this gives "main2". The names must end
  // in a single digit, and the two rooms must differ, as equal names would count as a step down.
  next.back() = static_cast<char>(next.back() + (goal > room ? 1 : -1));
  return next;
}

/// The clip to tap in a close-up with something left to do.
std::string nextTapIn(const Spot& spot, const LevelSave& save) {
  // Only for spots that are not done; otherwise there may be no item left and the name would be
  // built from 0.
  return spot.shut(save) ? spot.lid->clip : clipOf(spot.itemLeft(save));
}

const Spot* firstSpotLeft(const LevelSave& save) {
  const auto found = std::ranges::find_if(kSpots, [&save](const Spot* spot) { return !spot->done(save); });
  return found != kSpots.end() ? *found : nullptr;
}

}  // namespace

Guide::Guide(const Scenes& scenes, LevelSave& save, const Inventory& inventory, const Bouquet& bouquet)
    : scenes_(scenes), save_(save), inventory_(inventory), bouquet_(bouquet) {}

Hint Guide::hint() {
  const std::string scene = scenes_.label();
  if (isRoom(scene)) return roomHint(scene);
  const Spot* spot = spotOf(scene);
  return spot != nullptr ? closeUpHint(*spot) : bouquetHint();
}

Hint Guide::roomHint(std::string_view room) const {
  // Tested before the general search, which would also find the door but give a plain room hint
  // for it.
  if (room == kDoorSpot.room && frontRoomCleared() && kDoorSpot.shut(save_)) return leadTo(kDoorSpot);
  // The box is carried, not found in a room, so the search by room below cannot lead to the
  // chocolate.
  if (save_.taken(kBox) && !save_.taken(kChocolate)) return pointOut(kBox);
  if (allTaken(save_, kFlowers) && allTaken(save_, kBesideFlowers)) return pointOut(kDaisies);
  if (const Spot* spot = spotLeftIn(room, save_)) return Hint::room(spot->hintId, spot->scene);
  if (room != "main2") return Hint::back("main2");
  return frontRoomCleared() ? Hint::back("main3") : Hint::pointer("main1", kPointAtFirstRoom);
}

Hint Guide::closeUpHint(const Spot& spot) const {
  if (spot.shut(save_)) return Hint::pointer(spot.lid->clip, spot.lid->pointer);
  if (&spot == &kDoorSpot) return Hint::pointer(kDoor.clip, kPointAtOpenDoor);
  const int item = spot.itemLeft(save_);
  // The pointer frames of a spot's items are consecutive. With flowers 1 and 2 taken, `item` is 3
  // and the frame is 1 + 3 - 1 = 3.
  return item != 0 ? Hint::pointer(clipOf(item), spot.firstItemPointer + item - spot.firstItem)
                   : Hint::back();
}

Hint Guide::bouquetHint() {
  if (bouquet_.awaits() == Awaits::Flowers) return conditionCheck();
  if (!bouquet_.passed(Awaits::Tap)) return Hint::pointer(Bouquet::kTarget, kPointAtFlowers);
  // The gifts are the last trimmings, so this also covers a missing wrapper, ribbon or spray.
  if (!bouquet_.passed(Awaits::Gifts)) return conditionCheck();
  return Hint::pointer(clipOf(kBouquet), kPointAtBouquet);
}

Hint Guide::conditionCheck() {
  if (bouquet_.awaits() == Awaits::Gifts) {
    // Whichever gift comes first in the strip is named. With neither in it, the checks below tell
    // where to get one.
    for (const int item : inventory_.items()) {
      if (item == kCard) return Hint::useItem(kCardHint, item, Bouquet::kTarget);
      if (item == kChocolate) return Hint::useItem(kChocolateHint, item, Bouquet::kTarget);
    }
  }
  for (const Spot* spot : {&kFlowerSpot, &kDoorSpot}) {
    if (!spot->done(save_)) return leadTo(*spot);
  }
  // In the order of the stages, and for each one first the item and then its use: with the wrapper
  // taken but not yet applied, the hint is to drop item 9. The pairs hold copies of the spots, so
  // these cannot be compared by address as is done elsewhere.
  for (const auto& [spot, trimming] :
       {std::pair{kWrapperSpot, kWrapping}, {kRibbonSpot, kTying}, {kSpraySpot, kWatering}}) {
    if (!spot.done(save_)) return leadTo(spot);
    if (!save_.flag(trimming.key)) return pointOut(trimming.item, Bouquet::kTarget);
  }
  for (const Spot* spot : {&kCardSpot, &kBoxSpot}) {
    if (!spot->done(save_)) return leadTo(*spot);
  }
  if (save_.taken(kChocolate)) return {};
  // At this point the box is taken and the chocolate still inside. The player is sent out of the
  // close-up first, and the flag keeps the second half of the hint until then.
  save_.set(kBoxHintPromised, true);
  return Hint::back();
}

std::optional<Hint> Guide::takePromisedHint() {
  if (!save_.flag(kBoxHintPromised) || save_.taken(kChocolate)) return std::nullopt;
  // Cleared before the hint is handed out, so that it comes only once.
  save_.set(kBoxHintPromised, false);
  return pointOut(kBox);
}

Move Guide::nextMove() const {
  const std::string scene = scenes_.label();
  if (isRoom(scene)) return moveInRoom(scene);
  const Spot* spot = spotOf(scene);
  if (spot == nullptr) return moveInBouquet();
  if (!spot->done(save_)) return Move::tap(nextTapIn(*spot, save_));
  // Only the close-up of an item has no room, and it is left by a different button.
  return Move::tap(spot->room.empty() ? "closeBtn" : "downbtn");
}

Move Guide::moveInRoom(std::string_view room) const {
  if (const Spot* here = spotLeftIn(room, save_)) return Move::tap(here->scene);
  const Spot* spot = firstSpotLeft(save_);
  // Everything is gathered, and a tap on any flower in the strip opens the bouquet.
  if (spot == nullptr) return Move::tap(inventory_.pathOf(kTulips));
  // Has to be caught before the last line: this spot has no room, and an empty goal would send
  // "main1" to "main0".
  if (spot == &kChocolateSpot) return Move::tap(inventory_.pathOf(kBox));
  // The door precedes the spots of the rooms behind it in `kSpots`, so it is opened before the way
  // leads through it.
  return Move::tap(roomTowards(room, spot->room));
}

Move Guide::moveInBouquet() const {
  // The close-up may have been opened too early; the solution leaves it until everything is
  // gathered.
  if (firstSpotLeft(save_) != nullptr) return Move::tap("closeBtn");
  const Awaits stage = bouquet_.awaits();
  if (stage == Awaits::Tap) return Move::tap(Bouquet::kTarget);
  if (stage == Awaits::PickUp) return Move::tap(clipOf(kBouquet));
  for (const Trimming& trimming : kTrimmings) {
    if (trimming.stage != stage || save_.flag(trimming.key)) continue;
    return Move::drag(inventory_.pathOf(trimming.item), Bouquet::kTarget);
  }
  // Reached while the clip is on its way to the next stage.
  return Move::wait();
}

}  // namespace nimbo::first
