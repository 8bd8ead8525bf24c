/*
 * Takes a tap on the scene clip and settles it by the first rule that fits: locked input, a way
 * back, a tap outside the scene's pictures, an item used by tapping, a room, a close-up, and last
 * the level's rules. `start` arms the handler and `stop` removes it.
 */
#include "level/Navigation.h"

namespace nimbo {

Navigation::Navigation(Stage& stage, LevelHost& host, Scenes& scenes, Inventory& inventory,
                       ItemHandling& items, HintRequests& hints, const LevelSounds& sounds, LevelRules& rules)
    : scenes_(scenes),
      inventory_(inventory),
      items_(items),
      hints_(hints),
      sounds_(sounds),
      rules_(rules),
      scope_(stage),
      fade_(scenes.at("gamezoom").add(host.getClass("fadein")).at("animation")) {}

void Navigation::start() {
  scope_.on(scenes_.gameMc(), Touch::Tap, [this](const TouchEvent& event) { zoomFun(event); });
}

// The search goes up through the children and ends at the one that holds the fade, which itself
// counts as interface. A tap on the scene clip itself counts as part of the scene.
bool Navigation::isPartOfScene(const Clip& clip) const {
  // A scene's own pictures lie below the fade; everything above it is interface.
  for (const ClipPtr& child : scenes_.gameMc().children()) {
    if (child->contains(fade_)) break;
    if (child->contains(clip)) return true;
  }
  return &clip == &scenes_.gameMc();
}

void Navigation::zoomFun(const TouchEvent& event) {
  if (scenes_.locked()) return;  // The tap has already set something going.
  const std::string& name = event.target.name();
  if (name == "downbtn") return back();
  if (name == "closeBtn") return closeItemCloseUp();
  if (!isPartOfScene(event.target) || items_.useByTap(event.at)) return;

  // A name without a scene of its own falls through to the rules, whatever its prefix.
  if (name.starts_with("main") && scenes_.has(name)) {
    sounds_.click();
    scenes_.show(name);
  } else if (name.starts_with("zoom") && scenes_.has(name)) {
    openCloseUp(name);
  } else {
    rules_.tapped(event);
  }
}

void Navigation::back() {
  sounds_.playsound("zoomout");
  scenes_.show(scenes_.backFrame);
}

void Navigation::closeItemCloseUp() {
  sounds_.click();
  inventory_.select(0);
  scenes_.show(scenes_.lastFrame);
  rules_.itemCloseUpClosed();
}

void Navigation::openCloseUp(const std::string& label) {
  if (const auto id = rules_.hotspotId(label)) hints_.visited(*id);
  fade_.gotoAndPlay(2);
  scenes_.show(label);
}

}  // namespace nimbo
