#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "level/LevelSave.h"
#include "level/Scenes.h"

namespace nimbo {

/// The strip of 14 slots: what it holds, newest first, how an item flies into it, which item is
/// selected, and how far it is scrolled. Its layout is part of the level's save.
class Inventory {
 public:
  static constexpr int kSlots = 14;

  Inventory(Stage& stage, Scenes& scenes, LevelSave& save, std::function<std::string(int item)> itemName);

  /// The items in the order of their slots.
  const std::vector<int>& items() const { return items_; }
  bool has(int item) const { return slotOf(item).has_value(); }
  bool full() const { return items_.size() >= kSlots; }
  /// From 1.
  std::optional<int> slotOf(int item) const;
  Clip& slot(int number) const;
  /// The path of the slot that holds an item, for a `Move`; empty when none does.
  std::string pathOf(int item) const;
  std::string nameOf(int item) const { return itemName_(item); }

  /// The pick-up: records the item as taken, shows it with its name and flies it into the first slot,
  /// with input locked. False, and nothing happens, when the strip is full.
  bool clickFunction(int item);
  /// Takes an item out and closes the gap; one that is not held is passed over.
  void visiblefalse(int item);

  /// The item pressed last, which `Invbox` shows; 0 for none.
  int selected() const { return selected_; }
  void select(int item);

  /// Lays the strip out from the save.
  void hideinventary();
  /// The bookkeeping that the host may ask for.
  void SupFun() { save_.set("Gobj10", kSlots); }

  /// Moves the strip one step: 1 towards the later slots, -1 towards the first.
  void scroll(int direction);
  /// The direction in which to scroll to bring a slot into the window; 0 when it is there.
  int scrollTowards(int number) const;
  /// The name of the arrow that scrolls in a direction.
  static const char* arrowFor(int direction) { return direction < 0 ? "mcUpLeft" : "mcDownRight"; }

  /// Sends a clip that holds the item pictures as `picture` to an item's frame.
  static void showItem(Clip& clip, int item);

  Signal<int> landed;

 private:
  enum class Order { Ascending, Descending };

  void showName(int item);
  void flyIn(int item);
  void land(int item);
  void refresh();
  void saveLayout(Order order);

  Scenes& scenes_;
  LevelSave& save_;
  std::function<std::string(int)> itemName_;
  Scope flight_;
  Clip& mcContainer_;
  std::vector<int> items_;
  std::vector<int> flying_;  ///< Held already, but not landed yet; the first is in the air.
  int selected_ = 0;
};

}  // namespace nimbo
