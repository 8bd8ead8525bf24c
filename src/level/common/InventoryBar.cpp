/*
 * Adds the inventory strip's arrows and scrolls while one is held: a press starts a step on every
 * frame, and a release or leaving ends it.
 */
#include "level/common/InventoryBar.h"

namespace nimbo {

InventoryBar::InventoryBar(Stage& stage, LevelHost& host, Scenes& scenes, Inventory& inventory,
                           HintDisplay& hints)
    : inventory_(inventory), hints_(hints), scope_(stage), held_(stage) {
  Clip& bar = scenes.at("scrollMc").add(host.getClass("HScrollbar"));
  for (const int direction : {-1, 1}) {
    scope_.on(bar.at(Inventory::arrowFor(direction)), Touch::Press, [this, direction] { hold(direction); });
  }
  scope_.on(bar.at("settings_btn"), Touch::Tap, [this] { settingsPressed(); });
}

void InventoryBar::hold(int direction) {
  if (hints_.demonstrating()) hints_.GlowVisFalseFun();
  const Action step = [this, direction] {
    moved_ = true;
    inventory_.scroll(direction);
    hints_.stripMoved();
  };
  // `step` sets this, which tells the release whether a frame has scrolled yet.
  moved_ = false;
  held_.eachFrame(step);
  // Bound to the root, since the finger may be lifted away from the arrow.
  Clip& everything = held_.stage().root();
  held_.on(everything, Touch::Leave, [this] { stopScrolling(); });
  held_.on(everything, Touch::Release, [this, step] {
    if (!moved_) step();  // A tap that was shorter than a frame.
    stopScrolling();
  });
}

}  // namespace nimbo
