#pragma once

#include <array>
#include <map>
#include <string>

#include "pack/Element.h"

namespace nimbo::pack {

/// The attributes that every element of a clip takes, and that `<place template>` carries over.
inline constexpr std::array<std::string_view, 12> kCommonAttributes = {
    "name", "x", "y", "scale", "scale-x", "scale-y", "rotate", "alpha", "visible", "frames", "mask", "touch"};

/// A set of `<template>`s, and the expansion that rids a document of `<place template>`, `<slot>`,
/// `<repeat>`, `if` and braces. A package's set falls back to the one that all packages share.
class Templates {
 public:
  explicit Templates(const Templates* shared = nullptr) : shared_(shared) {}

  /// Takes the `<template>` children out of `document`.
  void takeFrom(Element& document);

  const Element* find(const std::string& name) const;

  /// The children of `element`, expanded.
  std::vector<Element> expandChildren(const Element& element) const;

 private:
  const Templates* shared_;
  std::map<std::string, Element> templates_;
};

}  // namespace nimbo::pack
