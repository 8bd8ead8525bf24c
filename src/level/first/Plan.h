#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "level/LevelSave.h"

/// What level 1 holds and where: the tables that its rooms, close-ups, hints and solution all read.
namespace nimbo::first {

/// An item's number is its frame in the strip. Items 1 to 5 are the flowers.
enum Item {
  kDaisies = 2,
  kTulips = 5,
  kSpray = 6,
  kRibbon = 7,
  kBox = 8,
  kWrapper = 9,
  kCard = 10,
  kChocolate = 11,
  kSpareBouquet = 12,  ///< Has a name and a milestone, but lies nowhere.
  kBouquet = 13,
};

inline constexpr std::array kFlowers{1, 2, 3, 4, 5};

inline constexpr const char* kBoxScene = "iner1";
inline constexpr const char* kBouquetScene = "iner2";

/// A clip that one tap opens: it is shut at its label "a1" and open at "a2".
struct Lid {
  const char* clip;
  const char* key;
  const char* sound;
  int pointer;  ///< The frame of the pointer hint at it.
};

inline constexpr Lid kPot{"mc3", "puzzle3", "pot", 7};
inline constexpr Lid kCardHolder{"mc6", "puzzle6", "audiot", 11};
inline constexpr Lid kBoxLid{"imc1", "ipuzzle1", "clicknew1", 13};
inline constexpr Lid kDoor{"mc7", "puzzle7", "door_open", 18};

/// A close-up with something to open, a run of items to take, or the one and then the other.
struct Spot {
  const char* scene;         ///< Also the name of the hotspot that opens it.
  std::string_view room;     ///< Empty for the close-up of an item.
  int hintId = 0;            ///< Names its hotspot in the records of room hints.
  const Lid* lid = nullptr;  ///< Null when its items lie in the open.
  int firstItem = 0;         ///< Of `itemCount` with consecutive numbers.
  int itemCount = 0;         ///< None behind the door.
  int firstItemPointer = 0;  ///< The frame of the pointer hint at the first item.

  /// The first of its items that is still there, or 0.
  int itemLeft(const LevelSave& save) const {
    for (int item = firstItem; item < firstItem + itemCount; ++item) {
      if (!save.taken(item)) return item;
    }
    return 0;
  }
  bool shut(const LevelSave& save) const { return lid != nullptr && !save.flag(lid->key); }
  bool done(const LevelSave& save) const { return itemCount > 0 ? itemLeft(save) == 0 : !shut(save); }
};

inline constexpr Spot kSpraySpot{"zoom2", "main1", 1, nullptr, kSpray, 1, 6};
inline constexpr Spot kFlowerSpot{"zoom1", "main1", 2, nullptr, 1, 5, 1};
inline constexpr Spot kBoxSpot{"zoom4", "main2", 3, nullptr, kBox, 1, 9};
inline constexpr Spot kWrapperSpot{"zoom5", "main3", 4, nullptr, kWrapper, 1, 10};
inline constexpr Spot kCardSpot{"zoom6", "main3", 5, &kCardHolder, kCard, 1, 12};
inline constexpr Spot kRibbonSpot{"zoom3", "main3", 6, &kPot, kRibbon, 1, 8};
inline constexpr Spot kDoorSpot{"zoom7", "main1", 7, &kDoor};
inline constexpr Spot kChocolateSpot{kBoxScene, "", 0, &kBoxLid, kChocolate, 1, 14};

/// In the order in which hints and the solution visit them.
inline constexpr std::array kSpots{&kSpraySpot,   &kFlowerSpot, &kDoorSpot,   &kBoxSpot,
                                   &kWrapperSpot, &kCardSpot,   &kRibbonSpot, &kChocolateSpot};

/// Null for a scene that is none of them.
inline const Spot* spotOf(std::string_view scene) {
  const auto found = std::ranges::find_if(kSpots, [scene](const Spot* spot) { return spot->scene == scene; });
  return found != kSpots.end() ? *found : nullptr;
}

/// The first spot of a room with something left to do, or null.
inline const Spot* spotLeftIn(std::string_view room, const LevelSave& save) {
  const auto found =
      std::ranges::find_if(kSpots, [&](const Spot* spot) { return spot->room == room && !spot->done(save); });
  return found != kSpots.end() ? *found : nullptr;
}

inline bool isRoom(std::string_view scene) { return scene.starts_with("main"); }

inline bool allTaken(const LevelSave& save, std::span<const int> items) {
  return std::ranges::all_of(items, [&save](int item) { return save.taken(item); });
}

/// The name of the clip that shows an item where it lies.
inline std::string clipOf(int item) { return "obj" + std::to_string(item); }

}  // namespace nimbo::first
