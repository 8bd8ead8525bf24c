/*
 * Drives the clip tree frame by frame and turns raw finger events into touches on clips. One timer
 * stands for the next frame; runFrame() advances timelines, then tweens, then the per-frame steps,
 * and a new timer is set only while one of them still has work. Scripts and callbacks may change
 * the tree or these lists at any moment, so the loops run over copies and check each entry again
 * before using it.
 */
#include "platform/display/Stage.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace nimbo {
namespace {

Pose tweened(Pose pose, const Pose& from, const TweenTo& to, double share) {
  // Only the fields that the tween names are written; the others keep the clip's present values,
  // so a script may change them meanwhile. With x going from 100 to 200, a share of 0.25 gives
  // 125.
  const auto move = [share](double& value, double start, const std::optional<double>& end) {
    if (end) value = std::lerp(start, *end, share);
  };
  move(pose.x, from.x, to.x);
  move(pose.y, from.y, to.y);
  move(pose.scaleX, from.scaleX, to.scale);
  move(pose.scaleY, from.scaleY, to.scale);
  move(pose.rotation, from.rotation, to.rotation);
  move(pose.alpha, from.alpha, to.alpha);
  return pose;
}

Point inParent(const Clip& clip, Point onStage) {
  return clip.parent() != nullptr ? clip.parent()->toStage().unmap(onStage) : onStage;
}

}  // namespace

Stage::Stage(Scheduler& scheduler) : scheduler_(scheduler) { root_->setStage(this); }

Stage::~Stage() {
  root_->setStage(nullptr);
  // The timer's callback captures this, so it must not outlive the stage.
  scheduler_.cancel(frameTimer_);
  scheduler_.releaseDisposed();
}

std::optional<Point> Stage::touchPoint(const Clip& clip) const {
  const Rect bounds = clip.bounds().intersected(kStageRect);
  if (bounds.empty() || !clip.shown()) return std::nullopt;

  // A grid over the clip, tried ring by ring from the middle.
  constexpr int kRings = 10;
  const Point centre = bounds.centre();
  for (int ring = 0; ring <= kRings; ++ring) {
    for (int row = -ring; row <= ring; ++row) {
      // Inner rows jump from the left edge of the ring to the right, as the cells between belong
      // to smaller rings. Ring 0 takes the step of 1, since 2 * ring would never advance.
      for (int column = -ring; column <= ring; column += std::abs(row) == ring ? 1 : 2 * ring) {
        const Point point{centre.x + column * bounds.width / (2 * kRings + 1),
                          centre.y + row * bounds.height / (2 * kRings + 1)};
        const Clip* hit = hitTest(point);
        if (hit != nullptr && clip.contains(*hit)) return point;
      }
    }
  }
  return std::nullopt;
}

void Stage::setFrameRate(int rate) {
  frameRate_ = rate;
  // A waiting timer lies on the old rate's grid, and scheduleFrame() does nothing while
  // frameTimer_ is set.
  scheduler_.cancel(std::exchange(frameTimer_, 0));
  scheduleFrame();
}

void Stage::changed() {
  ++revision_;
  scheduleFrame();
}

void Stage::scheduleFrame() {
  if (frameTimer_ != 0 || frameRate_ <= 0) return;
  // Frames lie on a fixed grid, so that 30 of them take exactly a second.
  const auto now = scheduler_.now().count();
  const auto next = now * frameRate_ / 1000 + 1;
  // Rounded up: at 30 frames a second they fall at 34, 67 and 100 ms. Rounded down, a frame at 33
  // ms would still count as frame 0 and be scheduled again with no delay.
  const auto due = (next * 1000 + frameRate_ - 1) / frameRate_;
  frameTimer_ = scheduler_.after(root_, Millis(due - now), [this] { runFrame(); });
}

void Stage::runFrame() {
  // Cleared first, so that whatever runs in this frame can schedule the next.
  frameTimer_ = 0;
  advanceTimelines();
  advanceTweens();
  runFrameSteps();
  if (!tweens_.empty() || !frameSteps_.empty()) scheduleFrame();
}

void Stage::collectPlaying(Clip& clip, bool shown, std::vector<std::pair<ClipPtr, int>>& playing) const {
  shown = shown && clip.visible();
  // A hidden loop that no script waits for would only keep the stage awake.
  const bool idleLoop = !shown && clip.symbol().playback == Playback::Loop && clip.scripts_.empty();
  if (clip.playing() && !idleLoop) playing.emplace_back(clip.ptr(), clip.frame());
  for (const ClipPtr& child : clip.children()) collectPlaying(*child, shown, playing);
}

void Stage::advanceTimelines() {
  std::vector<std::pair<ClipPtr, int>> playing;
  collectPlaying(*root_, true, playing);
  if (!playing.empty()) scheduleFrame();
  for (const auto& [clip, frame] : playing) {
    // An earlier clip's script may have stopped, moved or removed this one.
    if (clip->playing() && clip->frame() == frame && clip->stage() == this) clip->advance();
  }
}

void Stage::advanceTweens() {
  for (const auto& tween : std::vector(tweens_)) {
    const ClipPtr clip = tween->clip.lock();
    if (!clip || tween->owner.expired()) {
      std::erase(tweens_, tween);
      continue;
    }
    // A tween of 0 frames is over at its first step, before the division below is reached.
    const bool over = ++tween->elapsed >= tween->frames;
    const double share =
        over ? 1 : eased(tween->to.ease, static_cast<double>(tween->elapsed) / tween->frames);
    clip->setPose(tweened(clip->pose(), tween->from, tween->to, share));
    if (!over) continue;
    // Removed before done() runs, so the callback finds the list without it and may start another
    // tween.
    std::erase(tweens_, tween);
    if (tween->done) tween->done();
  }
}

void Stage::runFrameSteps() {
  std::erase_if(frameSteps_, [](const FrameStep& step) { return step.owner.expired(); });
  for (const FrameStep& step : std::vector(frameSteps_)) {
    // Skips a step that an earlier action of this frame has removed; one added now waits for the
    // next frame.
    if (!step.owner.expired() && std::ranges::count(frameSteps_, step.id, &FrameStep::id) > 0) step.action();
  }
}

void Stage::bubble(Touch kind, Clip& target) {
  // The path is fixed and kept alive before the first handler runs, even if a handler removes a
  // clip from the tree.
  std::vector<ClipPtr> path;
  for (Clip* clip = &target; clip != nullptr; clip = clip->parent()) path.push_back(clip->ptr());
  const TouchEvent event{target, pointer_};
  for (const ClipPtr& clip : path) clip->notify(kind, event);
}

void Stage::press(Point at) {
  // Ends an earlier press that was never released.
  leave();
  move(at);
  down_ = true;
  Clip* target = hitTest(at);
  if (target == nullptr) return;
  pressed_ = target->ptr();
  changed();
  bubble(Touch::Press, *target);
}

void Stage::move(Point at) {
  pointer_ = at;
  if (const ClipPtr clip = dragged_.lock()) {
    const Point local = inParent(*clip, at);
    clip->moveTo({local.x + grabOffset_.x, local.y + grabOffset_.y});
  }
}

void Stage::release(Point at) {
  if (!down_) return;
  move(at);
  Clip* hit = hitTest(at);
  // With nothing to take the release, whoever waits for it must still learn that the finger is gone.
  if (hit == nullptr) return leave();

  down_ = false;
  const ClipPtr target = hit->ptr();
  const ClipPtr pressed = std::exchange(pressed_, {}).lock();
  changed();
  bubble(Touch::Release, *target);
  // A Release handler may have taken the clip off the stage, and then there is no tap.
  if (target == pressed && target->stage() == this) bubble(Touch::Tap, *target);
}

void Stage::leave() {
  if (!std::exchange(down_, false)) return;
  pressed_.reset();
  changed();
  broadcastLeave(*root_);
}

void Stage::broadcastLeave(Clip& clip) {
  clip.notify(Touch::Leave, {clip, pointer_});
  for (const ClipPtr& child : std::vector(clip.children())) broadcastLeave(*child);
}

void Stage::startDrag(Clip& clip) {
  const Point local = inParent(clip, pointer_);
  // With the clip at x 50 and the finger at 60 the offset is -10, so moving the finger to 75 puts
  // the clip at 65.
  grabOffset_ = {clip.x() - local.x, clip.y() - local.y};
  dragged_ = clip.ptr();
}

}  // namespace nimbo
