#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Symbol.h"
#include "platform/display/Touch.h"
#include "platform/time/Scheduler.h"

namespace nimbo {

class Stage;
using ClipPtr = std::shared_ptr<Clip>;

/// Thrown when code asks for a child that the artwork lacks.
class MissingClip : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One thing on the stage: a picture, a text, or a group with a timeline of numbered and labelled
/// frames. The timeline makes a child anew on entering its frames and drops it on leaving them;
/// children added by code lie above those and stay. A clip taken off the stage lives at least until
/// the current event is over, so a `Clip&` is safe within one handler; hold a `ClipPtr` for longer.
/// Listeners, frame scripts and tweens are attached through a `Scope`.
class Clip : public std::enable_shared_from_this<Clip> {
 public:
  /// A clip on its first frame; without a symbol, an empty group.
  static ClipPtr create(std::shared_ptr<const Symbol> symbol = nullptr, std::string name = {});
  ~Clip();
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;

  const Symbol& symbol() const { return *symbol_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  ClipPtr ptr() { return shared_from_this(); }

  // The tree.
  Clip* parent() const { return parent_; }
  Stage* stage() const { return stage_; }
  const std::vector<ClipPtr>& children() const { return children_; }
  /// Puts a clip on top of the children, taking it from wherever it was; a name given replaces its own.
  Clip& add(const ClipPtr& child, std::string name = {});
  /// Takes this clip out of its parent, if it has one.
  void remove();
  void removeChildren();
  /// Whether `other` is this clip or lies below it.
  bool contains(const Clip& other) const;
  /// Follows names joined by dots; each is the nearest of that name anywhere below the one before.
  Clip* find(std::string_view path) const;
  /// As `find`, but throws `MissingClip`.
  Clip& at(std::string_view path) const;

  // The look.
  const Pose& pose() const { return pose_; }
  double x() const { return pose_.x; }
  double y() const { return pose_.y; }
  Point position() const { return {pose_.x, pose_.y}; }
  void setPose(const Pose& pose);
  void moveTo(Point position);
  void setX(double x) { moveTo({x, y()}); }
  void setY(double y) { moveTo({x(), y}); }
  void setScale(double scale);
  void setAlpha(double alpha);
  bool visible() const { return visible_; }
  void setVisible(bool visible);
  void show() { setVisible(true); }
  void hide() { setVisible(false); }
  /// On the stage, and visible like everything above it.
  bool shown() const;
  const std::optional<Rect>& mask() const { return mask_; }

  // Where it is.
  Matrix toStage() const;
  /// Around its visible parts within its own mask, in its own coordinates.
  Rect localBounds() const;
  /// The same on the stage, whether or not the clip itself is visible.
  Rect bounds() const { return toStage().map(localBounds()); }
  bool overlaps(const Clip& other) const { return bounds().overlaps(other.bounds()); }

  // Touches.
  TouchMode touchMode() const { return touchMode_; }
  void setTouchMode(TouchMode mode) { touchMode_ = mode; }
  void setTouchable(bool touchable) { touchMode_ = touchable ? TouchMode::All : TouchMode::None; }
  /// The clip that takes a touch at a point given in the parent's coordinates.
  Clip* hitTest(Point point);

  // The timeline. Going to another frame runs its script at once; going to the same one does not.
  int frame() const { return frame_; }
  int length() const { return symbol_->length; }
  /// The last label at or before the current frame, or an empty text.
  std::string_view label() const;
  std::optional<int> frameOf(std::string_view label) const;
  bool playing() const { return playing_; }
  /// Plays on. A clip that does not loop stops on its last frame.
  void play();
  void stop() { playing_ = false; }
  /// A number beyond the timeline means its nearest end; an unknown label changes nothing.
  void gotoAndStop(int frame);
  void gotoAndStop(std::string_view label);
  void gotoAndPlay(int frame);
  void gotoAndPlay(std::string_view label);
  void nextFrame() { gotoAndStop(frame_ + 1); }
  /// Runs the script of the frame shown, as for a clip that starts on a frame just bound.
  void runFrameScript();

  // Text. On a group, `setText` means the first text box inside it.
  void setText(std::string text);
  void setText(long long number) { setText(std::to_string(number)); }
  /// What `%1`, `%2` … stand for in this text, or in all texts inside.
  void setArguments(const std::vector<std::string>& arguments);
  /// What this text box displays; for a group, its visible texts, a line each.
  std::string text() const;
  /// Puts every text inside into the stage's language, and every row inside into its direction. Texts take
  /// it by themselves only when placed, so a translated text is what the menus call a localised clip
  /// (`LangClip`).
  void showLanguage();
  /// Whether this is a row whose children stand in right-to-left order.
  bool mirrored() const { return mirrored_; }
  /// The language of this translated text, or of the first one inside; null when there is none.
  const Language* language() const;
  /// The pixels of a text box, kept for as long as the caller keeps them.
  std::shared_ptr<const Bitmap> textBitmap() const;

 private:
  friend class Scope;
  friend class Stage;

  struct Listener {
    Owner owner;
    Touch kind;
    std::shared_ptr<const TouchHandler> handler;
  };
  struct FrameScript {
    Owner owner;
    int frame;
    Action action;
  };
  struct TextState {
    std::size_t language = 0;
    std::optional<std::string> given;
    std::vector<std::string> arguments;
    std::weak_ptr<const Bitmap> drawn;
  };

  Clip(std::shared_ptr<const Symbol> symbol, std::string name);

  void changed();
  void textChanged();
  void adopt(const ClipPtr& child, std::size_t index);
  void setStage(Stage* stage);
  Clip* nearest(std::string_view name) const;
  Clip* firstTextBox();
  Rect contentBounds() const;
  bool contentAt(Point point) const;
  void enterFrame(int frame);
  void arrangeChildren(int formerFrame);
  Pose placedPose(const Placement& placement, const Clip& child) const;
  void turnChildren();
  void advance();
  void notify(Touch kind, const TouchEvent& event);

  std::shared_ptr<const Symbol> symbol_;
  std::string name_;
  Clip* parent_ = nullptr;
  Stage* stage_ = nullptr;
  std::vector<ClipPtr> children_;
  const Placement* placement_ = nullptr;  ///< Set while the parent's timeline holds this clip.

  Pose pose_;
  bool visible_ = true;
  TouchMode touchMode_ = TouchMode::All;
  std::optional<Rect> mask_;
  bool mirrored_ = false;

  int frame_ = 1;
  bool playing_ = false;
  std::vector<Listener> listeners_;
  std::vector<FrameScript> scripts_;
  std::unique_ptr<TextState> text_;
};

}  // namespace nimbo
