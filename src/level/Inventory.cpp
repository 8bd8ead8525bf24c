/*
 * Keeps the strip's items in one list and derives the rest from it: refresh redraws the slots and
 * the selection, and saveLayout writes the layout to the save. A pick-up enters the list and the
 * save at once but stays hidden in its slot while showName, flyIn and land play in turn. Pick-ups
 * made meanwhile queue in flying_, and input stays held until the queue is empty.
 */
#include "level/Inventory.h"

#include <algorithm>
#include <map>

namespace nimbo {
namespace {

constexpr int kSlotsInWindow = 4;
constexpr double kSlotPitch = 86;
constexpr double kScrollStep = 20;
/// How far a slot may stick out of the window and still count as inside.
constexpr double kOverhang = 26;
constexpr double kShowScale = 4;

}  // namespace

Inventory::Inventory(Stage& stage, Scenes& scenes, LevelSave& save, std::function<std::string(int)> itemName)
    : scenes_(scenes),
      save_(save),
      itemName_(std::move(itemName)),
      flight_(stage),
      mcContainer_(scenes.at("mcContent.mcContainer")) {}

std::optional<int> Inventory::slotOf(int item) const {
  const auto found = std::ranges::find(items_, item);
  if (found == items_.end()) return std::nullopt;
  // The list counts from 0 and the slots from 1, so the first item is in slot 1.
  return static_cast<int>(found - items_.begin()) + 1;
}

Clip& Inventory::slot(int number) const { return mcContainer_.at("i" + std::to_string(number)); }

std::string Inventory::pathOf(int item) const {
  const auto number = slotOf(item);
  return number ? "mcContainer." + slot(*number).name() : "";
}

// An item's number is also its frame number, in the clip and in its picture.
void Inventory::showItem(Clip& clip, int item) {
  clip.gotoAndStop(item);
  clip.at("picture").gotoAndStop(item);
}

bool Inventory::clickFunction(int item) {
  if (full()) return false;
  // The save has the item before its flight begins, so that leaving meanwhile cannot lose it.
  items_.insert(items_.begin(), item);
  saveLayout(Order::Descending);
  save_.record(LevelSave::takenKey(item), true);

  flying_.push_back(item);
  // The newest item goes into slot 1, so the strip returns to its top to have that slot in view.
  mcContainer_.setY(0);
  refresh();
  scenes_.holdInput(true);
  // Only the first in the queue starts a flight here; land starts the others, since they share the
  // one _tween clip.
  if (flying_.size() == 1) showName(item);
  return true;
}

void Inventory::showName(int item) {
  Clip& flyer = scenes_.at("_tween");
  showItem(flyer, item);
  flyer.moveTo(scenes_.at("p_mc").position());
  flyer.setScale(1);
  flyer.show();
  flight_.tween(flyer, 100ms, {.scale = kShowScale}, [this, &flyer, item] {
    Clip& nameBox = scenes_.at("Object_Mc");
    flyer.hide();
    showItem(nameBox.at("Invbox"), item);
    nameBox.at("Txt").setText(nameOf(item));
    nameBox.show();
    flight_.after(1s, [this, item] { flyIn(item); });
  });
}

void Inventory::flyIn(int item) {
  Clip& flyer = scenes_.at("_tween");
  const Point end = scenes_.at("pobjMc").position();
  scenes_.at("Object_Mc").hide();
  flyer.show();
  flight_.tween(flyer, 200ms, {.x = end.x, .y = end.y, .scale = 1}, [this, item] { land(item); });
}

void Inventory::land(int item) {
  scenes_.at("_tween").hide();
  // Once it is out of flying_, refresh counts the item as arrived and shows it in its slot.
  flying_.erase(flying_.begin());
  refresh();
  if (flying_.empty()) {
    scenes_.holdInput(false);
  } else {
    showName(flying_.front());
  }
  // Emitted last, so that listeners find the strip redrawn and the next flight or the input
  // already settled.
  landed(item);
}

void Inventory::visiblefalse(int item) {
  const auto number = slotOf(item);
  if (!number) return;
  items_.erase(items_.begin() + *number - 1);
  if (selected_ == item) selected_ = 0;
  saveLayout(Order::Ascending);
  refresh();
}

void Inventory::select(int item) {
  selected_ = item;
  refresh();
}

void Inventory::hideinventary() {
  const std::vector<int> slots = save_.numbers("invShownHint");
  const std::vector<int> frames = save_.numbers("invFrameHint");
  // The map sorts by slot, lets a later entry for the same slot win, and drops gaps: slots 3 and 1
  // holding items 9 and 4 give the list 4, 9, so item 9 moves up to slot 2.
  std::map<int, int> bySlot;
  for (std::size_t i = 0; i < std::min(slots.size(), frames.size()); ++i) {
    // The last frame stands for an empty slot, so it is not accepted as an item.
    const bool valid = slots[i] >= 1 && slots[i] <= kSlots && frames[i] >= 1 && frames[i] < slot(1).length();
    if (valid) bySlot[slots[i]] = frames[i];
  }
  items_.clear();
  for (const auto& [number, item] : bySlot) items_.push_back(item);
  if (!save_.saved()) saveLayout(Order::Ascending);
  mcContainer_.setY(0);
  select(0);
  SupFun();
}

void Inventory::refresh() {
  for (int number = 1; number <= kSlots; ++number) {
    Clip& clip = slot(number);
    const int item = number <= std::ssize(items_) ? items_[number - 1] : 0;
    // An item still in flight keeps its place in the list, but its slot is drawn empty.
    const bool arrived = item != 0 && std::ranges::count(flying_, item) == 0;
    showItem(clip, arrived ? item : clip.length());
    clip.setVisible(arrived);
  }

  // A selected item that is no longer held finds no slot, which hides both the preview and the
  // ring.
  const auto number = slotOf(selected_);
  Clip& preview = scenes_.at("playArea.Invbox");
  Clip& ring = mcContainer_.at("selection");
  showItem(preview, number ? selected_ : preview.length());
  preview.setVisible(number.has_value());
  ring.setVisible(number.has_value());
  if (number) ring.moveTo(slot(*number).position());
}

void Inventory::saveLayout(Order order) {
  std::vector<int> slots;
  std::vector<int> frames = items_;
  for (int number = 1; number <= kSlots; ++number) {
    List entry;
    if (number <= std::ssize(items_)) {
      const int item = items_[number - 1];
      entry = {true, true, item, "i" + std::to_string(item)};
      slots.push_back(number);
    }
    // Slots past the last item are written too, with an empty list, so that no earlier entry
    // survives there.
    save_.set("inven" + std::to_string(number), makeList(std::move(entry)));
  }
  // Both lists are turned round together, so each slot keeps its item: slots 1, 2 with items 9, 4
  // become 2, 1 with 4, 9.
  if (order == Order::Descending) {
    std::ranges::reverse(slots);
    std::ranges::reverse(frames);
  }
  save_.setNumbers("invShownHint", slots);
  save_.setNumbers("invFrameHint", frames);
}

void Inventory::scroll(int direction) {
  // (14 - 4) * 86 = 860, so the container's y runs from 0 at the first slots to -860 at the last.
  constexpr double kRange = (kSlots - kSlotsInWindow) * kSlotPitch;
  mcContainer_.setY(std::clamp(mcContainer_.y() - direction * kScrollStep, -kRange, 0.0));
}

int Inventory::scrollTowards(int number) const {
  const double y = slot(number).y() + mcContainer_.y();
  // The limits are -26 and 3 * 86 + 26 = 284. A slot at y 344 in an unscrolled strip gives 1;
  // after three steps it stands at 284 and gives 0.
  return y < -kOverhang ? -1 : y > (kSlotsInWindow - 1) * kSlotPitch + kOverhang ? 1 : 0;
}

}  // namespace nimbo
