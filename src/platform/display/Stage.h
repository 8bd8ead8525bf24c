#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/time/Scheduler.h"

namespace nimbo {

inline constexpr int kFrameRate = 30;

/// What a tween changes; what is left out stays free.
struct TweenTo {
  std::optional<double> x;
  std::optional<double> y;
  std::optional<double> scale;
  std::optional<double> rotation;
  std::optional<double> alpha;
  Ease ease = Ease::Out;
};

/// The 1280×720 display: its tree of clips, the finger, and the frames that move timelines and
/// tweens. Frames are scheduled only while something moves, so a stage at rest costs nothing.
class Stage {
 public:
  explicit Stage(Scheduler& scheduler);
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  Scheduler& scheduler() const { return scheduler_; }
  Clip& root() const { return *root_; }

  /// At rate 0 timelines, tweens and per-frame steps stand; timers, touches and drawing go on.
  int frameRate() const { return frameRate_; }
  void setFrameRate(int rate);

  /// The position in `kLanguages` of the language that texts take when they are placed.
  std::size_t language() const { return language_; }
  void setLanguage(std::size_t index) { language_ = index; }

  /// Grows whenever the picture may have changed.
  std::uint64_t revision() const { return revision_; }

  // The finger, as the front end reports it.
  void press(Point at);
  void move(Point at);
  void release(Point at);
  /// The finger has left the stage, or the game is no longer in front.
  void leave();

  Point pointer() const { return pointer_; }
  Clip* hitTest(Point at) const { return root_->hitTest(at); }
  /// A point at which the clip or a child of it takes a touch, as near its middle as there is one.
  std::optional<Point> touchPoint(const Clip& clip) const;
  /// The clip that the finger went down on and has not yet left the glass from.
  const Clip* pressed() const { return pressed_.lock().get(); }

  /// Makes a clip follow the finger, keeping the offset at which it was grabbed.
  void startDrag(Clip& clip);
  void stopDrag() { dragged_.reset(); }

 private:
  friend class Clip;
  friend class Scope;

  struct Tween {
    Owner owner;
    std::weak_ptr<Clip> clip;
    Pose from;
    TweenTo to;
    int frames;
    Action done;
    int elapsed = 0;
  };
  struct FrameStep {
    Owner owner;
    std::uint64_t id;
    Action action;
  };

  void changed();
  void scheduleFrame();
  void runFrame();
  void advanceTimelines();
  void advanceTweens();
  void runFrameSteps();
  void collectPlaying(Clip& clip, bool shown, std::vector<std::pair<ClipPtr, int>>& playing) const;
  void bubble(Touch kind, Clip& target);
  void broadcastLeave(Clip& clip);

  Scheduler& scheduler_;
  ClipPtr root_ = Clip::create();
  int frameRate_ = kFrameRate;
  TimerId frameTimer_ = 0;
  std::size_t language_ = 0;
  std::uint64_t revision_ = 1;

  std::vector<std::shared_ptr<Tween>> tweens_;
  std::vector<FrameStep> frameSteps_;
  std::uint64_t lastStepId_ = 0;

  Point pointer_;
  bool down_ = false;
  std::weak_ptr<Clip> pressed_;
  std::weak_ptr<Clip> dragged_;
  Point grabOffset_;
};

}  // namespace nimbo
