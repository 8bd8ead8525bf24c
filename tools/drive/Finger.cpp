/*
 * Finds clips by their dotted names and turns them into presses, moves and releases on the stage.
 * A path goes through `findOnStage` and `shownClip` to `pointOn`, which asks the stage for a point
 * where the clip itself gets the touch. `tapAt` and `dragBetween` take their points as given,
 * without these checks. Taps and drags end in `release`, so `releasing` hears of them all.
 */
#include "drive/Finger.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace nimbo {
namespace {

// Six steps of 34 ms make a drag last 204 ms of game time.
constexpr int kDragSteps = 6;
constexpr Millis kDragStepTime = 34ms;

/// Visits the clips in the order in which they are drawn, so a later match lies above an earlier.
void search(Clip& clip, std::string_view path, Clip*& best) {
  // `path` is a copy for each call: below a clip named "a", "a.b" becomes "b", while the clips
  // beside it are still searched for "a.b".
  const std::size_t dot = path.find('.');
  if (!clip.name().empty() && clip.name() == path.substr(0, dot)) {
    // On the last name, a shown clip replaces whatever was found before, a hidden one only another
    // hidden one.
    if (dot != std::string_view::npos) {
      path.remove_prefix(dot + 1);
    } else if (best == nullptr || clip.shown() || !best->shown()) {
      best = &clip;
    }
  }
  for (const ClipPtr& child : clip.children()) search(*child, path, best);
}

void collectNamed(const Clip& clip, std::vector<const Clip*>& named) {
  if (!clip.visible() || clip.touchMode() == TouchMode::None) return;
  if (!clip.name().empty()) named.push_back(&clip);
  if (clip.symbol().button || clip.touchMode() == TouchMode::Self) return;
  for (const ClipPtr& child : clip.children()) collectNamed(*child, named);
}

// Clips without a name leave no trace: "door" in an unnamed clip in "gameMc" gives "gameMc.door",
// which `findOnStage` understands.
std::string pathOf(const Clip& clip) {
  const std::string above = clip.parent() != nullptr ? pathOf(*clip.parent()) : "";
  return above + (above.empty() || clip.name().empty() ? "" : ".") + clip.name();
}

}  // namespace

Clip* findOnStage(const Stage& stage, std::string_view path) {
  Clip* best = nullptr;
  search(stage.root(), path, best);
  return best;
}

std::vector<const Clip*> touchableNamed(const Clip& from) {
  std::vector<const Clip*> named;
  collectNamed(from, named);
  return named;
}

Finger::Finger(Stage& stage, std::function<void(Millis)> wait) : stage_(stage), wait_(std::move(wait)) {
  // Tests the member, since `wait` has been moved from. The default holds a reference to the
  // scheduler, which must outlive the finger.
  if (!wait_) {
    wait_ = [&scheduler = stage.scheduler()](Millis time) { scheduler.runUntil(scheduler.now() + time); };
  }
}

const Clip& Finger::shownClip(std::string_view path) const {
  const Clip* clip = findOnStage(stage_, path);
  if (clip == nullptr) throw DriveError("there is no " + std::string(path));
  if (!clip->shown()) throw DriveError(std::string(path) + " is hidden");
  if (!clip->bounds().overlaps(kStageRect)) throw DriveError(std::string(path) + " is off the stage");
  return *clip;
}

Point Finger::pointOn(std::string_view path) const {
  const Clip& clip = shownClip(path);
  if (const auto point = stage_.touchPoint(clip)) return *point;
  // Only for the message: names the clip that takes a touch at the centre instead.
  const Clip* instead = stage_.hitTest(clip.bounds().centre());
  throw DriveError(std::string(path) + " takes no touch: it is covered or input is locked" +
                   (instead != nullptr ? " (the touch goes to " + pathOf(*instead) + ")" : ""));
}

// Does not throw for a missing clip, so it can be asked about panels that may not be there.
bool Finger::canTouch(std::string_view path) const {
  const Clip* clip = findOnStage(stage_, path);
  return clip != nullptr && stage_.touchPoint(*clip);
}

void Finger::tap(std::string_view path) { tapAt(pointOn(path)); }

void Finger::press(std::string_view path) { stage_.press(pointOn(path)); }

// The way out for a target without touches is the centre of its part on the stage: one from x -40
// to 60, on a stage that begins at 0, is dropped on at 30 and not at 10.
Point Finger::dropPointOn(std::string_view path) const {
  const Clip& target = shownClip(path);
  // What an item is dropped on need not take touches itself.
  return stage_.touchPoint(target).value_or(target.bounds().intersected(kStageRect).centre());
}

// Lets go wherever the last press or move left the pointer.
void Finger::release() {
  if (releasing) releasing();
  stage_.release(stage_.pointer());
}

void Finger::drag(std::string_view from, std::string_view to) {
  // Both points are found before the press, so a bad target throws with nothing held down. They
  // are not looked up again, even if the clips move during the drag.
  const Point start = pointOn(from);
  dragBetween(start, dropPointOn(to));
}

void Finger::tapAt(Point point) {
  stage_.press(point);
  release();
}

void Finger::dragBetween(Point from, Point to) {
  stage_.press(from);
  // Begins at 1 because the press already stands at `from`: from x 0 to 120 the moves go to 20, 40
  // and so on up to 120. The wait after the last one lets the game see the item on its target
  // before the release.
  for (int step = 1; step <= kDragSteps; ++step) {
    const double share = static_cast<double>(step) / kDragSteps;
    stage_.move({std::lerp(from.x, to.x, share), std::lerp(from.y, to.y, share)});
    wait_(kDragStepTime);
  }
  release();
}

}  // namespace nimbo
