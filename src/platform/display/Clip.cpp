/*
 * Keeps a tree of clips, each a live instance of a shared `Symbol` with its own frame, pose and
 * children. Entering a frame first brings the timeline's children in line with their placements
 * and then runs that frame's scripts. The stage pointer is handed down the tree as clips are added
 * and removed, and changes are reported through it. Hit tests, bounds, text and language are
 * worked out by walking the same tree.
 */
#include "platform/display/Clip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/display/Stage.h"

namespace nimbo {
namespace {

bool holds(const Placement& placement, int frame) {
  return frame >= placement.firstFrame && frame <= placement.lastFrame;
}

// The keys must be in order of frame. Before the first key its pose holds, after the last one that
// pose stays. Between keys at frames 1 and 11, frame 6 gives time 0.5, shaped by the ease of the
// key ahead.
Pose poseAt(const Placement& placement, int frame) {
  const auto& keys = placement.keys;
  if (keys.empty()) return placement.pose;
  const auto next = std::ranges::find_if(keys, [frame](const Key& key) { return key.frame > frame; });
  if (next == keys.begin()) return next->pose;
  const Key& last = *std::prev(next);
  if (next == keys.end()) return last.pose;
  const double time = static_cast<double>(frame - last.frame) / (next->frame - last.frame);
  return between(last.pose, next->pose, eased(next->ease, time));
}

/// The pose that puts a child on the other side of its row's origin with its own look kept: its box turns
/// about the origin. A row inside, whose own children change sides too, and a child with nothing in it yet
/// turn their origin.
Pose turnedAround(const Pose& pose, const Clip& child) {
  Pose turned = pose;
  const Rect box = pose.matrix().map(child.localBounds());
  // A box from 10 to 40 with the origin at 15 moves by -(2 * 10 + 30) = -50, to -40 to -10 with
  // the origin at -35. Turning it again brings back 15.
  turned.x = child.symbol().mirrored || box.empty() ? -pose.x : pose.x - (2 * box.x + box.width);
  return turned;
}

std::string withArguments(const std::string& pattern, const std::vector<std::string>& arguments) {
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // At the last character this reads the string's terminating null, which is no digit, so a
    // closing percent sign is kept as it is.
    const char next = pattern[i + 1];
    if (pattern[i] != '%' || next < '1' || next > '9') {
      text += pattern[i];
      continue;
    }
    // `%1` stands for the first argument. A placeholder without an argument vanishes, and only one
    // digit counts: `%10` is the first argument followed by a 0.
    if (const std::size_t index = next - '1'; index < arguments.size()) text += arguments[index];
    ++i;
  }
  return text;
}

}  // namespace

ClipPtr Clip::create(std::shared_ptr<const Symbol> symbol, std::string name) {
  static const auto kEmptyGroup = std::make_shared<const Symbol>();
  if (!symbol) symbol = kEmptyGroup;
  ClipPtr clip(new Clip(std::move(symbol), std::move(name)));
  // A former frame of 0 means that there was none, so every placement that holds the present frame
  // gets its child, and each child in turn its own.
  clip->arrangeChildren(0);
  return clip;
}

Clip::Clip(std::shared_ptr<const Symbol> symbol, std::string name)
    : symbol_(std::move(symbol)), name_(std::move(name)), playing_(symbol_->playback != Playback::Stopped) {
  if (std::holds_alternative<TextBox>(symbol_->content)) text_ = std::make_unique<TextState>();
}

Clip::~Clip() {
  for (const ClipPtr& child : children_) {
    // Children may outlive their parent through other pointers. The placement points into the
    // parent's symbol, which may go with it.
    child->parent_ = nullptr;
    child->placement_ = nullptr;
  }
}

void Clip::changed() {
  if (stage_ != nullptr) stage_->changed();
}

Clip& Clip::add(const ClipPtr& child, std::string name) {
  // A copy: `child` may be the very pointer that its old parent drops.
  const ClipPtr kept = child;  // NOLINT(performance-unnecessary-copy-initialization)
  // A clip also contains itself, so adding it to itself or to one of its descendants is refused,
  // before anything has changed.
  if (kept->contains(*this)) throw std::logic_error("a clip cannot hold itself");
  kept->remove();
  if (!name.empty()) kept->name_ = std::move(name);
  // An added clip goes behind the timeline's children in the list, where `arrangeChildren` does
  // not look for its own. Adding it to the same parent again moves it to the end.
  adopt(kept, children_.size());
  return *kept;
}

void Clip::adopt(const ClipPtr& child, std::size_t index) {
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
  child->parent_ = this;
  // The stage comes first, since `showLanguage` does nothing without one.
  child->setStage(stage_);
  child->showLanguage();
  changed();
}

void Clip::remove() {
  if (parent_ == nullptr) return;
  // The parent may hold the last pointer to this clip, and the code below still needs it after the
  // erase.
  const ClipPtr self = ptr();
  if (stage_ != nullptr) stage_->scheduler().disposeLater(self);
  // Reported while the stage is still known; it is cleared at the end.
  changed();
  std::erase(parent_->children_, self);
  parent_ = nullptr;
  placement_ = nullptr;
  setStage(nullptr);
}

void Clip::removeChildren() {
  while (!children_.empty()) children_.back()->remove();
}

void Clip::setStage(Stage* stage) {
  // A clip that has this stage already is taken to have handed it down, so its children are not
  // visited.
  if (stage_ == stage) return;
  stage_ = stage;
  for (const ClipPtr& child : children_) child->setStage(stage);
}

bool Clip::contains(const Clip& other) const {
  for (const Clip* clip = &other; clip != nullptr; clip = clip->parent_) {
    if (clip == this) return true;
  }
  return false;
}

// Searches level by level, so a child is found before a grandchild of the same name; among the
// children of one clip the last, which lies on top, comes first. The clip itself is never the
// result.
Clip* Clip::nearest(std::string_view name) const {
  if (name.empty()) return nullptr;
  std::vector<const Clip*> queue{this};
  // Counts by index, because the queue grows during the walk and iterators would become invalid.
  for (std::size_t i = 0; i < queue.size(); ++i) {
    for (auto index = queue[i]->children_.size(); index-- > 0;) {
      const ClipPtr& child = queue[i]->children_[index];
      if (child->name_ == name) return child.get();
      if (!child->children_.empty()) queue.push_back(child.get());
    }
  }
  return nullptr;
}

Clip* Clip::find(std::string_view path) const {
  const std::size_t dot = path.find('.');
  Clip* first = nearest(path.substr(0, dot));
  // For "menu.ok" this takes the nearest "menu" and looks for "ok" anywhere below it. If that
  // fails, no other "menu" is tried.
  return first == nullptr || dot == std::string_view::npos ? first : first->find(path.substr(dot + 1));
}

Clip& Clip::at(std::string_view path) const {
  if (Clip* found = find(path)) return *found;
  // The frame is named because a timeline child exists only during the frames of its placement.
  throw MissingClip("no clip \"" + std::string(path) + "\" in \"" +
                    (name_.empty() ? symbol_->className : name_) + "\" at frame " + std::to_string(frame_));
}

void Clip::setPose(const Pose& pose) {
  // An equal pose asks for no new picture. The setters below go through here for that reason.
  if (pose_ == pose) return;
  pose_ = pose;
  changed();
}

void Clip::moveTo(Point position) {
  Pose pose = pose_;
  pose.x = position.x;
  pose.y = position.y;
  setPose(pose);
}

void Clip::setScale(double scale) {
  Pose pose = pose_;
  pose.scaleX = pose.scaleY = scale;
  setPose(pose);
}

void Clip::setAlpha(double alpha) {
  Pose pose = pose_;
  pose.alpha = alpha;
  setPose(pose);
}

void Clip::setVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  changed();
}

// Every ancestor must be visible, and the topmost one must be on a stage.
bool Clip::shown() const { return visible_ && (parent_ != nullptr ? parent_->shown() : stage_ != nullptr); }

Matrix Clip::toStage() const {
  return parent_ != nullptr ? parent_->toStage() * pose_.matrix() : pose_.matrix();
}

Rect Clip::contentBounds() const {
  if (const auto* art = std::get_if<Art>(&symbol_->content)) return art->bounds;
  if (const auto* patch = std::get_if<Patch>(&symbol_->content)) return patch->bounds;
  if (const auto* box = std::get_if<TextBox>(&symbol_->content)) {
    return {0, 0, static_cast<double>(box->style.width), static_cast<double>(box->style.height)};
  }
  return {};
}

// In the clip's own coordinates, before its pose. Hidden children take no room, and the masks of
// children have already cut their share.
Rect Clip::localBounds() const {
  Rect bounds = contentBounds();
  for (const ClipPtr& child : children_) {
    if (child->visible_) bounds = bounds.united(child->pose_.matrix().map(child->localBounds()));
  }
  return mask_ ? bounds.intersected(*mask_) : bounds;
}

bool Clip::contentAt(Point point) const {
  const Rect bounds = contentBounds();
  if (!bounds.contains(point)) return false;
  const auto* art = std::get_if<Art>(&symbol_->content);
  return art == nullptr ||
         art->picture->solidAt(
             static_cast<int>((point.x - bounds.x) * art->picture->width() / bounds.width),
             static_cast<int>((point.y - bounds.y) * art->picture->height() / bounds.height));
}

Clip* Clip::hitTest(Point point) {
  if (!visible_ || touchMode_ == TouchMode::None) return nullptr;
  // The point arrives in the parent's coordinates and goes on to the children in this clip's own.
  point = pose_.matrix().unmap(point);
  if (mask_ && !mask_->contains(point)) return nullptr;
  // A button answers with its whole box, gaps included, and its children are not asked.
  if (symbol_->button) return localBounds().contains(point) ? this : nullptr;

  // From the topmost child down.
  for (auto child = children_.rbegin(); child != children_.rend(); ++child) {
    Clip* hit = (*child)->hitTest(point);
    if (hit == nullptr) continue;
    // A hit on an unnamed clip that is no button passes to the clip around it, so touching a
    // nameless picture inside "door" gives "door". In mode `Children` this clip cannot take it,
    // and the search goes on with the child below.
    const bool canBeTarget = !hit->name_.empty() || hit->symbol_->button;
    if (canBeTarget && touchMode_ != TouchMode::Self) return hit;
    if (touchMode_ != TouchMode::Children) return this;
  }
  return touchMode_ != TouchMode::Children && contentAt(point) ? this : nullptr;
}

void Clip::notify(Touch kind, const TouchEvent& event) {
  // Handlers may add and remove listeners; one that was removed meanwhile is not called.
  for (const Listener& listener : std::vector(listeners_)) {
    // Checked anew before each call, since an earlier handler may have ended an owner. A listener
    // added meanwhile is not in the copy and waits for the next event.
    if (listener.kind == kind && !listener.owner.expired() &&
        std::ranges::find(listeners_, listener.handler, &Listener::handler) != listeners_.end()) {
      (*listener.handler)(event);
    }
  }
}

std::string_view Clip::label() const {
  const Label* last = nullptr;
  for (const Label& label : symbol_->labels) {
    // The labels need not be sorted. Of two on the same frame the one listed later counts.
    if (label.frame <= frame_ && (last == nullptr || label.frame >= last->frame)) last = &label;
  }
  return last != nullptr ? std::string_view(last->name) : std::string_view();
}

std::optional<int> Clip::frameOf(std::string_view label) const {
  const auto found = std::ranges::find(symbol_->labels, label, &Label::name);
  if (found == symbol_->labels.end()) return std::nullopt;
  return found->frame;
}

void Clip::play() {
  playing_ = true;
  changed();
}

void Clip::gotoAndStop(int frame) {
  // Stopped before the frame is entered, so that a script on that frame can call `play` and have
  // the last word. `gotoAndPlay` keeps the same order.
  stop();
  enterFrame(frame);
}

void Clip::gotoAndStop(std::string_view label) {
  // An unknown label changes nothing, not even whether the clip plays.
  if (const auto frame = frameOf(label)) gotoAndStop(*frame);
}

void Clip::gotoAndPlay(int frame) {
  play();
  enterFrame(frame);
}

void Clip::gotoAndPlay(std::string_view label) {
  if (const auto frame = frameOf(label)) gotoAndPlay(*frame);
}

void Clip::advance() {
  const bool loops = symbol_->playback == Playback::Loop && length() > 1;
  // A clip of 10 frames goes from 9 to 10 and stops there, while a looping one goes on from 10 to
  // 1. A loop of a single frame counts as no loop and stops.
  const int next = frame_ < length() ? frame_ + 1 : loops ? 1 : frame_;
  const auto stopsThere = [next](const Label& label) { return label.stop && label.frame == next; };
  if ((next == length() && !loops) || std::ranges::any_of(symbol_->labels, stopsThere)) stop();
  enterFrame(next);
}

void Clip::enterFrame(int frame) {
  // A symbol without frames is treated as having one.
  frame = std::clamp(frame, 1, std::max(1, length()));
  // Going to the present frame neither rearranges the children nor runs the scripts again.
  if (frame == frame_) return;
  // The new frame is set before the call, which compares it with the former one. Scripts follow
  // last, so that they find the children of their frame.
  arrangeChildren(std::exchange(frame_, frame));
  runFrameScript();
}

void Clip::arrangeChildren(int formerFrame) {
  // The timeline's children are the first ones, in the order of their placements.
  std::size_t index = 0;
  for (const Placement& placement : symbol_->children) {
    // Compared by address: each timeline child remembers the placement that made it.
    const bool present = index < children_.size() && children_[index]->placement_ == &placement;
    if (!holds(placement, frame_)) {
      // The index stays, since the next child moves up into the gap.
      if (present) children_[index]->remove();
    } else if (present) {
      // A placement with keys overrides poses set from outside at every change of frame; without
      // keys such a pose stays.
      if (!placement.keys.empty()) children_[index]->setPose(placedPose(placement, *children_[index]));
      // A child that is missing although the former frame held its placement was taken away from
      // outside, and stays away. With frames 3 to 8, one removed at 5 is not made again at 6, only
      // after the clip has left that range and come back.
      ++index;
    } else if (formerFrame == 0 || !holds(placement, formerFrame)) {
      const ClipPtr child = create(placement.symbol, placement.name);
      child->placement_ = &placement;
      child->pose_ = placedPose(placement, *child);
      child->visible_ = placement.visible;
      child->touchMode_ = placement.touch;
      child->mask_ = placement.mask;
      adopt(child, index++);
    }
  }
}

Pose Clip::placedPose(const Placement& placement, const Clip& child) const {
  // The placement holds the unmirrored pose, so a mirrored row turns it each time.
  const Pose pose = poseAt(placement, frame_);
  return mirrored_ ? turnedAround(pose, child) : pose;
}

void Clip::runFrameScript() {
  // A script may remove this clip, which has to live until the loop ends. The scripts are copied
  // because they may change the list as well.
  const ClipPtr self = ptr();
  const int frame = frame_;
  std::vector<FrameScript> due;
  std::ranges::copy_if(scripts_, std::back_inserter(due),
                       [frame](const FrameScript& script) { return script.frame == frame; });
  for (const FrameScript& script : due) {
    // Once a script has moved the clip to another frame, the rest of this frame's scripts are
    // dropped; those of the new frame have already run inside the call.
    if (frame_ == frame && !script.owner.expired()) script.action();
  }
}

// Only for clips that have a text box, as `text_` is null in others.
void Clip::textChanged() {
  text_->drawn.reset();
  changed();
}

Clip* Clip::firstTextBox() {
  if (text_) return this;
  for (const ClipPtr& child : children_) {
    if (Clip* box = child->firstTextBox()) return box;
  }
  return nullptr;
}

void Clip::setText(std::string text) {
  // The text may be set on a group: it goes to the first box found depth first, this clip
  // included.
  Clip* box = firstTextBox();
  // A given text, even an empty one, replaces the symbol's own from then on, in every language.
  if (box == nullptr || box->text_->given == text) return;
  box->text_->given = std::move(text);
  box->textChanged();
}

void Clip::setArguments(const std::vector<std::string>& arguments) {
  if (text_ && text_->arguments != arguments) {
    text_->arguments = arguments;
    textChanged();
  }
  for (const ClipPtr& child : children_) child->setArguments(arguments);
}

std::string Clip::text() const {
  if (text_) {
    // A given text is shown as it is, without filling in arguments.
    if (text_->given) return *text_->given;
    const auto& box = std::get<TextBox>(symbol_->content);
    return withArguments(box.localised ? (*box.localised)[text_->language] : box.fixed, text_->arguments);
  }
  std::string lines;
  for (const ClipPtr& child : children_) {
    // Hidden children and empty texts leave no blank line.
    const std::string line = child->visible_ ? child->text() : "";
    if (!line.empty()) lines += (lines.empty() ? "" : "\n") + line;
  }
  return lines;
}

void Clip::showLanguage() {
  // A clip off the stage keeps its former language until `adopt` calls this again.
  if (stage_ == nullptr) return;
  if (text_ && text_->language != stage_->language()) {
    text_->language = stage_->language();
    textChanged();
  }
  // A row turns its children by the bounds they have from left to right: it turns them before their insides
  // change sides, and turns them back after.
  const bool turns = symbol_->mirrored && mirrored_ != kLanguages[stage_->language()].rightToLeft;
  // Noted before any turning, because `turnChildren` flips `mirrored_`.
  const bool turnsBack = turns && mirrored_;
  if (turns && !turnsBack) turnChildren();
  for (const ClipPtr& child : children_) child->showLanguage();
  if (turnsBack) turnChildren();
}

void Clip::turnChildren() {
  mirrored_ = !mirrored_;
  for (const ClipPtr& child : children_) {
    // Only timeline children are turned; clips added from outside stay where they were put.
    // Starting from the present pose rather than the placement's keeps moves made meanwhile.
    if (child->placement_ != nullptr) child->setPose(turnedAround(child->pose_, *child));
  }
}

const Language* Clip::language() const {
  // A box with fixed text has no language, and the search in the parent goes on to the next child.
  if (text_) return std::get<TextBox>(symbol_->content).localised ? &kLanguages[text_->language] : nullptr;
  for (const ClipPtr& child : children_) {
    if (const Language* language = child->language()) return language;
  }
  return nullptr;
}

std::shared_ptr<const Bitmap> Clip::textBitmap() const {
  if (!text_) return nullptr;
  // The cache is a weak pointer: the bitmap lives as long as someone holds it, and is drawn anew
  // when asked for after that.
  if (auto drawn = text_->drawn.lock()) return drawn;
  const std::string shownText = text();
  if (shownText.empty()) return nullptr;
  auto drawn = std::make_shared<const Bitmap>(
      drawText(shownText, std::get<TextBox>(symbol_->content).style, kLanguages[text_->language]));
  text_->drawn = drawn;
  return drawn;
}

}  // namespace nimbo
