#pragma once

#include <string>
#include <utility>

namespace nimbo {

/// What a press of the hint button should show. A target is the path of a clip below the scene clip;
/// an id names the hint in the host's records, so that it is paid for once. Room hints are recorded in
/// one list and all other paid kinds in another, each under the level's number followed by the id, so
/// ids must differ within a list; level 1 uses 1 to 7 for its hotspots, 100 plus the item's number for
/// an item and 250 and above for the bouquet; the text hints of puzzle scenes take 401 to 403.
struct Hint {
  enum class Kind { None, Back, Pointer, PaidPointer, Room, OtherRoom, Item, Text };

  /// Free: a glow on the way out of the scene, which is its back or close button unless one is named.
  static Hint back(std::string target = {}) { return {.kind = Kind::Back, .target = std::move(target)}; }
  /// Free: a glow on something in the scene, with the pointer overlay on the frame given.
  static Hint pointer(std::string target, int frame = 1) {
    return {.kind = Kind::Pointer, .id = frame, .target = std::move(target)};
  }
  /// A glow on something in the scene, paid for like the others.
  static Hint paidPointer(int id, std::string target) {
    return {.kind = Kind::PaidPointer, .id = id, .target = std::move(target)};
  }
  /// A glow on a hotspot of the room on show.
  static Hint room(int id, std::string target) {
    return {.kind = Kind::Room, .id = id, .target = std::move(target)};
  }
  /// Goes to another room and glows on a hotspot there.
  static Hint otherRoom(int id, std::string room, std::string target) {
    return {.kind = Kind::OtherRoom, .id = id, .target = std::move(target), .scene = std::move(room)};
  }
  /// A glow on an item of the strip; with a target, a hand shows the drag.
  static Hint useItem(int id, int item, std::string target = {}) {
    return {.kind = Kind::Item, .id = id, .target = std::move(target), .item = item};
  }
  /// A text in the hint box, as in a puzzle scene.
  static Hint words(int id, std::string text) {
    return {.kind = Kind::Text, .id = id, .text = std::move(text)};
  }

  Kind kind = Kind::None;
  int id = 0;
  std::string target;
  std::string scene;
  int item = 0;
  std::string text;
};

}  // namespace nimbo
