/*
 * Compiles class descriptions into a graph of shared symbols. Declared elements are kept by class
 * name, then resolved recursively: a class fills its timeline, whose placements lead to inline
 * symbols or to other classes. Art is only queued on the way, with the symbols that wait for it,
 * and is drawn once the whole graph exists. A single attribute reader is passed along for an
 * element, so that its final check sees what the different steps have read.
 */
#include "pack/ClipCompiler.h"

#include <algorithm>

#include "pack/ContentError.h"
#include "pack/Parallel.h"

namespace nimbo::pack {
namespace {

// Upper bound for the length of a timeline and for the width, height and line count of a text box.
constexpr int kLargest = 4096;

/// An element's text with white space collapsed and `\n` made a line break.
std::string wordsOf(const Element& element) {
  std::string raw, words;
  for (const auto& child : element.children) {
    if (!child.isText() && child.tag != "key") child.fail('<' + child.tag + "> cannot stand in a text");
    raw += child.text;
  }
  for (const auto& word : splitWords(raw)) words += (words.empty() ? "" : " ") + word;
  // Done after the collapsing, which would otherwise swallow the line breaks. Spaces typed around
  // the \n stay in the text.
  for (auto at = words.find("\\n"); at != std::string::npos; at = words.find("\\n"))
    words.replace(at, 2, "\n");
  return words;
}

/// `pose` with what the attributes change.
Pose readPose(Attributes& attributes, Pose pose) {
  pose.x = attributes.number("x", pose.x);
  pose.y = attributes.number("y", pose.y);
  // The general scale is the fallback for both axes: scale="2" with scale-x="3" gives 3 across and
  // 2 down.
  pose.scaleX = attributes.number("scale-x", attributes.number("scale", pose.scaleX));
  pose.scaleY = attributes.number("scale-y", attributes.number("scale", pose.scaleY));
  pose.rotation = attributes.number("rotate", pose.rotation);
  pose.alpha = attributes.number("alpha", pose.alpha);
  return pose;
}

Label readLabel(const Element& element, const Symbol& owner) {
  Attributes attributes(element);
  Label label{attributes.text("name"), attributes.whole("frame", 1, owner.length),
              attributes.flag("stop", false)};
  attributes.finish();
  // Unnamed labels may repeat, since nothing can refer to them.
  if (!label.name.empty() && std::ranges::count(owner.labels, label.name, &Label::name) > 0) {
    element.fail("label " + inQuotes(label.name) + " is given twice");
  }
  return label;
}

/// The frames from a label up to the next one that has a name.
std::optional<std::pair<int, int>> labelledFrames(const std::string& name, const Symbol& parent) {
  const auto label = std::ranges::find(parent.labels, name, &Label::name);
  if (label == parent.labels.end()) return {};
  int last = parent.length;
  for (const auto& other : parent.labels) {
    // With length 30 and labels at 1, 10 and 20, the second covers 10 to 19 and the third 20 to
    // 30. Labels on the same frame do not cut each other short.
    if (other.frame > label->frame && !other.name.empty()) last = std::min(last, other.frame - 1);
  }
  return std::pair(label->frame, last);
}

// A label is tried first, so one named "5" hides frame 5. Otherwise "5" is a single frame, "5-9" a
// range and "5-" runs to the parent's end.
std::pair<int, int> readFrames(const std::string& frames, const Symbol& parent, const Element& element) {
  if (const auto labelled = labelledFrames(frames, parent)) return *labelled;
  const auto dash = frames.find('-');
  const auto first = parseNumber(frames.substr(0, dash));
  const auto last = dash == std::string::npos ? first
                    : frames.ends_with('-')   ? parent.length
                                              : parseNumber(frames.substr(dash + 1));
  if (!first || !last) element.fail("frames is " + inQuotes(frames) + ", neither a label nor a range");
  if (*first < 1 || *last < *first || *last > parent.length) {
    element.fail("frames " + frames + " are not among the parent's " + std::to_string(parent.length));
  }
  return {static_cast<int>(*first), static_cast<int>(*last)};
}

std::vector<Key> readKeys(const Element& element, const Placement& child, const Symbol& parent) {
  std::vector<Key> keys;
  for (const auto& inner : element.children) {
    if (inner.tag != "key") continue;
    Attributes attributes(inner);
    // Frame 0 stands before the timeline, so the first key may be at 1, and later ones must come
    // strictly after their predecessor. A key inherits the pose before it and states only what
    // changes.
    const Key before = keys.empty() ? Key{0, child.pose} : keys.back();
    keys.push_back({attributes.whole("frame", before.frame + 1, parent.length),
                    readPose(attributes, before.pose),
                    attributes.choice("ease", {"linear", "in", "out", "in-out", "back"}, Ease::Linear)});
    attributes.finish();
  }
  // The element's own pose is where it starts from.
  if (!keys.empty() && keys.front().frame > child.firstFrame) {
    keys.insert(keys.begin(), {child.firstFrame, child.pose});
  }
  return keys;
}

void requireOnlyKeys(const Element& element) {
  for (const auto& child : element.children) {
    if (child.tag != "key") child.fail('<' + element.tag + "> holds only keys");
  }
}

Patch readPatch(Attributes& attributes) {
  const Element& element = attributes.element();
  requireOnlyKeys(element);
  Patch patch{.bounds = {0, 0, attributes.number("w"), attributes.number("h")}};
  if (element.tag == "fill") {
    // Only a fill asks for the color, so on an area the attribute is left unread and is reported
    // by the final check.
    patch.color = attributes.color("color");
    if (!patch.color) element.fail("<fill> needs a color");
  }
  return patch;
}

}  // namespace

// The name is copied out before the description is moved into the map.
void ClipCompiler::declare(Element description) {
  if (description.isText()) description.fail("stray text");
  const std::string name = description.require("class");
  if (const auto other = classes_.find(name); other != classes_.end()) {
    description.fail("class " + inQuotes(name) + " is also at " + other->second.description.origin->where);
  }
  classes_[name].description = std::move(description);
}

Package::Named<std::shared_ptr<const Symbol>> ClipCompiler::compile() {
  Package::Named<std::shared_ptr<const Symbol>> symbols;
  for (const auto& [name, declared] : classes_) symbols[name] = classSymbol(name, declared.description);
  // Runs last, so that a mistake in a class is reported before time goes into drawing. The map
  // already holds the finished symbols' pointers, through which the drawn content shows up.
  drawArt();
  return symbols;
}

std::shared_ptr<const LocalisedText> ClipCompiler::translate(const Element& element) const {
  const auto words = std::ranges::find_if(element.children, &Element::isText);
  if (words == element.children.end()) element.fail('<' + element.tag + "> is empty");
  return std::make_shared<LocalisedText>(
      catalogues_.translate(wordsOf(element), *words->origin, element.get("context")));
}

// Each class is built once, on first use, and shared by its users. The element passed as user only
// locates the error.
std::shared_ptr<const Symbol> ClipCompiler::classSymbol(const std::string& name, const Element& user) {
  const auto found = classes_.find(name);
  if (found == classes_.end()) user.fail("unknown class " + inQuotes(name));
  Class& declared = found->second;
  if (declared.symbol) return declared.symbol;
  // Begun but without a symbol means that the class is still being built further up the call
  // stack: A places B, and B places A.
  if (declared.begun) user.fail("class " + inQuotes(name) + " contains itself");
  declared.begun = true;

  Attributes attributes(declared.description);
  const auto made = symbol(attributes);
  made->className = attributes.text("class");
  attributes.finish();
  return declared.symbol = made;
}

// Leaves the final attribute check to the caller, because a placement still has to read its own
// attributes from the same element.
std::shared_ptr<Symbol> ClipCompiler::symbol(Attributes& attributes) {
  const Element& element = attributes.element();
  auto made = std::make_shared<Symbol>();
  if (element.tag == "clip" || element.tag == "button") {
    made->button = element.tag == "button";
    fillTimeline(*made, attributes);
  } else if (element.tag == "art") {
    requestArt(made, attributes);
  } else if (element.tag == "text") {
    made->content = textBox(attributes);
  } else if (element.tag == "fill" || element.tag == "area") {
    made->content = readPatch(attributes);
  } else {
    element.fail(element.isText() ? "stray text" : '<' + element.tag + "> does not belong here");
  }
  return made;
}

void ClipCompiler::fillTimeline(Symbol& symbol, Attributes& attributes) {
  symbol.length = attributes.whole("length", 1, kLargest, 1);
  symbol.playback = attributes.choice("play", {"none", "once", "loop"}, Playback::Stopped);
  symbol.mirrored = attributes.flag("mirror", false);
  const auto& children = attributes.element().children;
  // Labels are read in a first pass because a child's frames may name a label that stands after
  // it. The length has to be known before that, as it bounds the label frames.
  for (const auto& child : children) {
    if (child.tag == "label") symbol.labels.push_back(readLabel(child, symbol));
  }
  for (const auto& child : children) {
    if (child.tag != "label" && child.tag != "key") symbol.children.push_back(placement(child, symbol));
  }
}

Placement ClipCompiler::placement(const Element& element, const Symbol& parent) {
  Attributes attributes(element);
  Placement child{.name = attributes.text("name"), .pose = readPose(attributes, {})};
  if (element.tag == "place") {
    requireOnlyKeys(element);
    child.symbol = classSymbol(attributes.text("class"), element);
  } else {
    child.symbol = symbol(attributes);
  }
  if (const auto* frames = attributes.find("frames")) {
    std::tie(child.firstFrame, child.lastFrame) = readFrames(*frames, parent, element);
  }
  // Frame numbers in keys, as in the range above, count along the parent's timeline.
  child.keys = readKeys(element, child, parent);
  child.visible = attributes.flag("visible", true);
  child.touch = attributes.choice("touch", {"all", "none", "self", "children"}, TouchMode::All);
  child.mask = attributes.rect("mask");
  attributes.finish();
  return child;
}

TextBox ClipCompiler::textBox(Attributes& attributes) const {
  TextBox box;
  TextStyle& style = box.style;
  style.width = attributes.whole("w", 1, kLargest);
  style.height = attributes.whole("h", 1, kLargest);
  style.size = attributes.number("size", style.size);
  style.font = attributes.choice("font", {"serif", "sans"}, style.font);
  style.bold = attributes.flag("bold", style.bold);
  style.color = attributes.color("color").value_or(style.color);
  style.outline = attributes.color("outline");
  style.shadow = attributes.flag("shadow", style.shadow);
  style.align = attributes.choice("align", {"start", "center", "end"}, style.align);
  style.valign = attributes.choice("valign", {"top", "middle", "bottom"}, style.valign);
  style.lines = attributes.whole("lines", 0, kLargest, style.lines);
  // The value is used by translate, which takes it from the element; asking here marks it as read.
  attributes.find("context");

  std::string words = wordsOf(attributes.element());
  // The flag is tested first so that it counts as read even on an empty text. An empty text is
  // stored as fixed and needs no translation.
  if (attributes.flag("fixed", false) || words.empty()) {
    box.fixed = std::move(words);
  } else {
    box.localised = translate(attributes.element());
  }
  return box;
}

void ClipCompiler::requestArt(const std::shared_ptr<Symbol>& symbol, Attributes& attributes) {
  const Element& element = attributes.element();
  Drawing drawing{.box = attributes.rect("box"), .density = attributes.number("density", 1)};
  if (drawing.density <= 0) element.fail("density must be above 0");

  // The key leaves out name and pose, so the same drawing placed twice is drawn once. Density is
  // compared as written: "1" and an omitted one make two entries.
  std::string markup = element.get("box") + '|' + element.get("density");
  for (const auto& child : element.children) markup += child.markup();
  // The index is the one that push_back gives the new entry below. An index stays valid while the
  // vector grows.
  const auto [entry, added] = pendingByMarkup_.emplace(std::move(markup), pending_.size());
  if (added) {
    drawing.svg = art_.selfContained(element);
    // Points into a description held by the class map, which must stay in place until the art is
    // drawn.
    pending_.push_back({std::move(drawing), &element});
  }
  pending_[entry->second].users.push_back(symbol);
}

void ClipCompiler::drawArt() {
  inParallel(pending_.size(), [this](std::size_t index) {
    const PendingArt& pending = pending_[index];
    try {
      if (const auto art = pictures_.art(pending.drawing)) {
        // A symbol waits for a single drawing, so no two tasks write to the same one.
        for (const auto& user : pending.users) user->content = *art;
      }
    } catch (const std::runtime_error& error) {
      // Reported at the element that first asked for the drawing.
      pending.element->fail(error.what());
    }
  });
}

}  // namespace nimbo::pack
