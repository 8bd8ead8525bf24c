/*
 * Turns a hint into something visible. showHint clears the glow that was up, then sends the hint
 * by its kind to an overlay, the text box or the item strip. Delayed steps and the hand's tween
 * run in shown_, so GlowVisFalseFun can end them together. An item hint is remembered, so that
 * stripMoved can show it afresh when scrolling changes where it must point.
 */
#include "level/HintDisplay.h"

namespace nimbo {
namespace {

constexpr std::string_view kRoomOverlay = "BGHintpath_mc";
constexpr std::string_view kPointerOverlay = "FreeZoomHintpath_mc";
constexpr std::string_view kBackOverlay = "DownHintpath_mc";
constexpr std::string_view kItemOverlay = "InvenHintpath_mc";

// Frames of the item overlay.
constexpr int kOnArrow = 7;
constexpr int kOnItem = 8;
constexpr int kHand = 11;

constexpr int kPaidTextFrame = 2;
constexpr int kGlowOff = 1;
constexpr int kGlowOn = 2;

}  // namespace

HintDisplay::HintDisplay(Stage& stage, LevelHost& host, Scenes& scenes, LevelSave& save, Inventory& inventory,
                         const LevelSounds& sounds)
    : stage_(stage),
      scenes_(scenes),
      save_(save),
      inventory_(inventory),
      controls_(stage),
      shown_(stage),
      hintGlow_(host.getClass("RHintani_mc")),
      hintGlow1_(host.getClass("RHintani_mc1")),
      hand_(host.getClass("Hand_mc")) {
  hintGlow_->setName("hintGlow");
  hintGlow1_->setName("hintGlow1");
  hand_->setName("Hand_mc1");
  // The handler keeps a reference to sounds, which must therefore outlive controls_.
  controls_.on(scenes.at("mcHintContainer.but"), Touch::Press, [this, &sounds] {
    sounds.click();
    hideText();
  });
}

void HintDisplay::showHint(const Hint& hint) {
  GlowVisFalseFun();
  const Clip* target = scenes_.findShown(hint.target);
  switch (hint.kind) {
    case Hint::Kind::None:
      return;
    case Hint::Kind::Back:
      // A target on show wins, then closeBtn, then downbtn; if none is on show, glowOn gets null
      // and nothing lights up.
      if (target == nullptr) target = scenes_.findShown("closeBtn");
      return glowOn(kBackOverlay, 1, target != nullptr ? target : scenes_.findShown("downbtn"));
    case Hint::Kind::Pointer:
    case Hint::Kind::PaidPointer:
      return glowOn(kPointerOverlay, hint.id, target);
    case Hint::Kind::Room:
      return glowOn(kRoomOverlay, hint.id, target);
    case Hint::Kind::OtherRoom:
      shown_.after(100ms, [this, hint] {
        scenes_.show(hint.scene);
        // By now the hotspot's room is the scene on show, so the hint goes on as a plain room
        // hint, whose id also picks the overlay's frame.
        showHint(Hint::room(hint.id, hint.target));
      });
      return;
    case Hint::Kind::Item:
      return InventoryDisplay(hint);
    case Hint::Kind::Text:
      return showText(kPaidTextFrame, hint.text);
  }
}

void HintDisplay::showText(int frame, const std::string& text) {
  Clip& box = scenes_.at("mcHintContainer");
  box.gotoAndStop(frame);
  box.at("txt").setText(text);
  box.show();
}

void HintDisplay::hideText() { scenes_.at("mcHintContainer").hide(); }

void HintDisplay::glowOn(std::string_view overlayName, int frame, const Clip* target) {
  if (target == nullptr) return;
  Clip& overlay = scenes_.at(overlayName);
  Clip& marker = overlay.at("mcHintVis");
  overlay.gotoAndStop(frame);
  overlay.show();
  marker.moveTo(pointOn(overlay, *target));
  marker.add(hintGlow_).gotoAndStop(kGlowOn);
}

Point HintDisplay::pointOn(const Clip& overlay, const Clip& target) const {
  const auto reached = stage_.touchPoint(target);
  // touchPoint answers in stage coordinates; unmap brings them into the overlay's space, in which
  // its marker is placed.
  return reached ? overlay.toStage().unmap(*reached) : centreIn(overlay, target);
}

void HintDisplay::InventoryDisplay(const Hint& hint) {
  const auto slot = inventory_.slotOf(hint.item);
  if (!slot) return;
  itemHint_ = hint;
  scrollNeeded_ = inventory_.scrollTowards(*slot);
  if (scrollNeeded_ != 0) {
    return glowOn(kItemOverlay, kOnArrow, &scenes_.at(Inventory::arrowFor(scrollNeeded_)));
  }

  const Clip* target = scenes_.findShown(hint.target);
  Clip& overlay = scenes_.at(kItemOverlay);
  overlay.gotoAndStop(target != nullptr ? kHand : kOnItem);
  overlay.show();
  inventory_.slot(*slot).at("mj").add(hintGlow1_).gotoAndStop(kGlowOn);
  if (target == nullptr) return;

  demonstrating_ = true;
  save_.set("hand_move", true);
  // moveHand asks the hand for its parent, so the hand must be on the overlay first.
  overlay.add(hand_);
  moveHand(*slot, pointOn(overlay, *target));
}

// Repeats by calling itself when each tween ends, until shown_ is reset. The start is worked out
// anew each round from the slot's present place; the end stays as first computed.
void HintDisplay::moveHand(int slot, Point to) {
  hand_->moveTo(hand_->parent()->toStage().unmap(inventory_.slot(slot).toStage().map(Point{})));
  shown_.tween(*hand_, 900ms, {.x = to.x, .y = to.y, .ease = Ease::InOut}, [=, this] { moveHand(slot, to); });
}

void HintDisplay::stripMoved() {
  const auto slot = inventory_.slotOf(itemHint_.item);
  // The copy is needed: showHint takes a reference and empties itemHint_ before it reads the kind,
  // so the member itself would arrive as None.
  if (slot && inventory_.scrollTowards(*slot) != scrollNeeded_) showHint(Hint(itemHint_));
}

// Leaves the text box alone; hideText closes that.
void HintDisplay::GlowVisFalseFun() {
  shown_.reset();
  demonstrating_ = false;
  itemHint_ = {};
  if (save_.flag("hand_move")) save_.set("hand_move", false);
  for (const auto overlay : {kRoomOverlay, kPointerOverlay, kBackOverlay, kItemOverlay}) {
    scenes_.at(overlay).hide();
  }
  for (const ClipPtr& marker : {hintGlow_, hintGlow1_, hand_}) {
    marker->gotoAndStop(kGlowOff);
    marker->remove();
  }
}

}  // namespace nimbo
