/*
 * Expands templates, repeats and conditions into plain elements. `takeFrom` first moves a
 * document's `<template>` elements into the map; `expandChildren` then walks an element's children
 * and appends the results to a list. Parameters travel down the walk in `Bindings`, and each
 * placed template starts with fresh ones, so it sees only what its `<place>` and its own defaults
 * give it.
 */
#include "pack/Templates.h"

#include <algorithm>

#include "pack/Arithmetic.h"
#include "pack/ContentError.h"

namespace nimbo::pack {
namespace {

constexpr int kMaxTemplateDepth = 32;
// Limits the difference between the ends: from 0 to 10,000 is allowed and gives 10,001 rounds.
constexpr double kMaxRepeats = 10'000;

/// A value with the place where it was written: a caption is translated in its writer's catalogue,
/// however many templates hand it on.
struct Parameter {
  std::string value;
  std::shared_ptr<const Origin> origin;
};

struct Bindings {
  std::map<std::string, Parameter, std::less<>> parameters;
  // Points to a local list of `place`, already expanded, which lives as long as the template's
  // expansion; null outside a template.
  const std::vector<Element>* slot = nullptr;
  int depth = 0;
};

Parameter fill(const std::string& text, const Element& element, const Bindings& bindings) {
  Parameter result{.origin = element.origin};
  try {
    result.value = fillBraces(text, [&](std::string_view name) -> const std::string* {
      const auto found = bindings.parameters.find(name);
      if (found == bindings.parameters.end()) return nullptr;
      // A caption takes its writer's origin along, but a number does not: a text made of a caption
      // and the number 3 keeps the caption's origin. If several captions are filled in, the last
      // one decides.
      if (!parseNumber(found->second.value)) result.origin = found->second.origin;
      return &found->second.value;
    });
  } catch (const std::invalid_argument& error) {
    element.fail(error.what());
  }
  return result;
}

// Looks at every depth, since a slot may sit deep inside the template.
bool hasSlot(const Element& element) {
  return element.tag == "slot" || std::ranges::any_of(element.children, hasSlot);
}

class Expansion {
 public:
  explicit Expansion(const Templates& templates) : templates_(templates) {}

  void children(const Element& element, const Bindings& bindings, std::vector<Element>& out) const {
    for (const auto& child : element.children) expand(child, bindings, out);
  }

 private:
  void expand(const Element& element, const Bindings& bindings, std::vector<Element>& out) const {
    // Checked before anything else, so the attributes and children of a dropped element are never
    // filled and cannot fail.
    if (const auto* condition = element.find("if")) {
      const auto value = fill(*condition, element, bindings).value;
      if (value.empty() || value == "0" || value == "false") return;
    }
    if (element.isText()) {
      auto [text, origin] = fill(element.text, element, bindings);
      out.push_back({.text = std::move(text), .origin = std::move(origin)});
    } else if (element.tag == "style") {
      // Copied unfilled, because the braces in a style sheet are CSS and not parameters.
      out.push_back(element);
    } else if (element.tag == "slot") {
      if (!bindings.slot) element.fail("<slot> outside a template");
      // The slot's content was expanded with the bindings of whoever wrote it, so it is only
      // copied here; each `<slot>` gets its own copy.
      out.insert(out.end(), bindings.slot->begin(), bindings.slot->end());
    } else if (element.tag == "repeat") {
      repeat(element, bindings, out);
    } else if (element.tag == "place" && element.find("template")) {
      place(element, bindings, out);
    } else {
      Element copy{.tag = element.tag, .origin = element.origin};
      for (const auto& [name, value] : element.attributes) {
        if (name != "if") copy.attributes.emplace_back(name, fill(value, element, bindings).value);
      }
      children(element, bindings, copy.children);
      out.push_back(std::move(copy));
    }
  }

  void repeat(const Element& element, const Bindings& bindings, std::vector<Element>& out) const {
    auto origin = element.origin;
    std::vector<std::string> values;
    if (const auto* listed = element.find("values")) {
      const auto list = fill(*listed, element, bindings);
      values = splitWords(list.value);
      // Listed captions keep the origin of their list, which may have come in through a parameter.
      origin = list.origin;
    } else {
      const auto from = parseNumber(fill(element.require("from"), element, bindings).value);
      const auto to = parseNumber(fill(element.require("to"), element, bindings).value);
      if (!from || !to || *to - *from > kMaxRepeats) element.fail("<repeat> needs a modest range of numbers");
      // Each value is worked out from the start, so rounding errors do not add up. From 1 to 3.5
      // gives 1, 2 and 3; an end below the start gives nothing.
      for (int step = 0; step <= *to - *from; ++step) values.push_back(formatNumber(*from + step));
    }
    // A copy, so that the loop's variables hide outer ones inside the loop and vanish after it.
    Bindings inner = bindings;
    int position = 0;
    for (auto& value : values) {
      inner.parameters[element.require("var")] = {std::move(value), origin};
      // Counts from 1. It needs no origin, as `fill` ignores the origin of a number.
      if (const auto* index = element.find("index")) inner.parameters[*index] = {std::to_string(++position)};
      children(element, inner, out);
    }
  }

  void place(const Element& element, const Bindings& bindings, std::vector<Element>& out) const {
    const auto name = fill(element.require("template"), element, bindings).value;
    const Element* definition = templates_.find(name);
    if (!definition) element.fail("unknown template " + inQuotes(name));
    // Depth starts at 0, so 32 nested templates pass and the 33rd fails instead of recursing
    // without end.
    if (bindings.depth == kMaxTemplateDepth) element.fail("template " + inQuotes(name) + " places itself");

    std::vector<Element> given, slot;
    // The content belongs to the caller, so it is expanded with the caller's bindings before the
    // template's own exist.
    children(element, bindings, given);
    Bindings inner{.slot = &slot, .depth = bindings.depth + 1};
    Element carried;  // What goes straight to the template's element.
    for (const auto& [key, value] : element.attributes) {
      if (key == "template" || key == "if") continue;
      // A declared parameter wins over a common attribute of the same name. `name` is left out
      // because in the definition it names the template itself.
      if (key != "name" && definition->find(key)) {
        inner.parameters[key] = fill(value, element, bindings);
      } else if (key == "class" || std::ranges::count(kCommonAttributes, key)) {
        carried.set(key, fill(value, element, bindings).value);
      } else {
        element.fail("template " + inQuotes(name) + " has no parameter " + inQuotes(key));
      }
    }
    for (const auto& [key, value] : definition->attributes) {
      if (key != "name" && !inner.parameters.contains(key)) {
        // Defaults are filled in the order they are written, so one may use any given parameter
        // and the defaults before it, but not later ones.
        inner.parameters.emplace(key, fill(value, *definition, inner));
      }
    }
    const bool slotted = hasSlot(*definition);
    // `<key>` children go to the template's element even when there is a slot; without a slot, all
    // children do.
    for (auto& child : given)
      (slotted && child.tag != "key" ? slot : carried.children).push_back(std::move(child));

    const auto before = out.size();
    children(*definition, inner, out);
    // With nothing to carry over, a template may yield any number of elements; otherwise it must
    // yield exactly one to receive it.
    if (carried.attributes.empty() && carried.children.empty()) return;
    if (out.size() != before + 1) element.fail("template " + inQuotes(name) + " is not one element");
    // Carried attributes replace those that the template set on its element.
    for (auto& [key, value] : carried.attributes) out.back().set(key, std::move(value));
    std::ranges::move(carried.children, std::back_inserter(out.back().children));
    // Errors about this element now point to the `<place>`, while its children keep their own
    // origins.
    out.back().origin = element.origin;
  }

  const Templates& templates_;
};

}  // namespace

void Templates::takeFrom(Element& document) {
  for (const auto& child : document.children) {
    if (child.tag != "template") continue;
    // `emplace` leaves an existing entry alone, so the message can name the place of the first
    // definition.
    const auto [entry, added] = templates_.emplace(child.require("name"), child);
    if (!added)
      child.fail("template " + inQuotes(entry->first) + " is also at " + entry->second.origin->where);
  }
  // Removed only after the loop, which is still walking these children.
  std::erase_if(document.children, [](const Element& child) { return child.tag == "template"; });
}

const Element* Templates::find(const std::string& name) const {
  const auto found = templates_.find(name);
  if (found != templates_.end()) return &found->second;
  // A document's own template hides a shared one of the same name.
  return shared_ ? shared_->find(name) : nullptr;
}

std::vector<Element> Templates::expandChildren(const Element& element) const {
  std::vector<Element> out;
  // Starts with empty bindings, so a `<slot>` met outside a template fails.
  Expansion(*this).children(element, {}, out);
  return out;
}

}  // namespace nimbo::pack
