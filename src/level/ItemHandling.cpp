/*
 * Follows a finger from a press on a slot to the use of an item. downFun selects the item and
 * opens its close-up or starts a drag; upFun ends the press and tries the drop against the item's
 * targets. A nonzero slot_ marks a press under way, and upFun1 is the one place that undoes it.
 * Drops and taps both finish in use.
 */
#include "level/ItemHandling.h"

#include <algorithm>

namespace nimbo {
namespace {

std::string cellName(int slot) { return "cell" + std::to_string(slot); }

}  // namespace

ItemHandling::ItemHandling(Stage& stage, LevelHost& host, Scenes& scenes, Inventory& inventory,
                           HintDisplay& hints, const LevelSounds& sounds, LevelRules& rules)
    : scenes_(scenes),
      inventory_(inventory),
      hints_(hints),
      sounds_(sounds),
      rules_(rules),
      scope_(stage),
      press_(stage),
      tooltips_(scenes.at("inventoryUI").add(host.getClass("invUI"), "invUI_mc")),
      movieMc1_(scenes.at("movieMc1")) {
  for (int slot = 1; slot <= Inventory::kSlots; ++slot) {
    scope_.on(inventory.slot(slot), Touch::Press, [this, slot] { downFun(slot); });
  }
}

void ItemHandling::downFun(int slot) {
  upFun1();
  hints_.GlowVisFalseFun();
  // The slot's frame is the item's number, as Inventory::showItem sets it.
  const int item = inventory_.slot(slot).frame();
  const auto closeUp = rules_.closeUpOf(item);
  // Inside a close-up scene such an item is only selected; it is not dragged there either, because
  // startDrag is kept for items without a close-up.
  const bool opens = closeUp && rules_.describe(scenes_.label()).kind != SceneKind::ItemCloseUp;
  inventory_.select(opens ? 0 : item);
  if (opens) {
    scenes_.lastFrame = scenes_.label();
    scenes_.show(*closeUp);
  }

  slot_ = slot;
  item_ = item;
  Clip& cell = tooltips_.at(cellName(slot));
  cell.at("txtObject").setText(inventory_.nameOf(item));
  cell.show();
  // The finger may come up over one of the host's panels, which the scene clip would never hear of.
  Clip& everything = press_.stage().root();
  press_.on(everything, Touch::Release, [this] { upFun(); });
  press_.on(everything, Touch::Leave, [this] { upFun1(); });
  if (!closeUp) startDrag();
}

void ItemHandling::startDrag() {
  Clip& slot = inventory_.slot(slot_);
  Inventory::showItem(movieMc1_, item_);
  movieMc1_.moveTo(centreIn(scenes_.gameMc(), slot));
  movieMc1_.show();
  slot.at("picture").hide();
  press_.stage().startDrag(movieMc1_);
  press_.eachFrame([this] {
    // Carrying the copy off DragMc ends the drag without using the item.
    if (!movieMc1_.at("picture").overlaps(scenes_.at("DragMc"))) upFun1();
  });
}

void ItemHandling::upFun1() {
  // Makes a second call harmless, so downFun can call this before every press.
  if (slot_ == 0) return;
  press_.reset();
  press_.stage().stopDrag();
  movieMc1_.hide();
  inventory_.slot(slot_).at("picture").show();
  Clip& cell = tooltips_.at(cellName(slot_));
  cell.at("txtObject").setText("");
  cell.hide();
  slot_ = 0;
}

void ItemHandling::upFun() {
  // Read before upFun1, which hides the copy and would make every release look like a plain press.
  // item_ and the copy's position survive that call and serve the search below.
  const bool dropped = movieMc1_.visible() && !scenes_.locked();
  upFun1();
  if (!dropped) return;
  for (const ItemUse& candidate : rules_.uses(item_)) {
    // The first use whose target is on show and touched wins. With no match the item is back in
    // its slot and still selected, so a later tap can use it.
    const Clip* target = scenes_.findShown(candidate.target);
    if (target != nullptr && target->overlaps(movieMc1_.at("picture"))) return use(item_, candidate);
  }
}

bool ItemHandling::useByTap(Point at) {
  const int item = inventory_.selected();
  if (item == 0) return false;
  const std::vector<ItemUse> uses = rules_.uses(item);
  const auto tapped = std::ranges::find_if(uses, [&](const ItemUse& candidate) {
    const Clip* target = scenes_.findShown(candidate.target);
    // Uses not marked byTap need a drag and are passed over here.
    return candidate.byTap && target != nullptr && target->bounds().contains(at);
  });
  if (tapped == uses.end()) return false;
  use(item, *tapped);
  return true;
}

void ItemHandling::use(int item, const ItemUse& use) {
  hints_.GlowVisFalseFun();
  inventory_.select(0);
  if (!use.keepsItem) inventory_.visiblefalse(item);
  sounds_.playsound(use.sound);
  // Runs last, when the item has left the strip unless it is kept; an effect that picks up a new
  // item then finds a slot free even if the strip was full.
  use.apply();
}

}  // namespace nimbo
