#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "pack/Element.h"

namespace nimbo::pack {

/// SVG definitions by id. A picture is given only the definitions and style rules that it uses, which
/// keeps it quick to parse and leaves its cached pixels valid when other art changes. A package's own
/// library falls back to the one that all packages share.
class ArtLibrary {
 public:
  explicit ArtLibrary(const ArtLibrary* shared = nullptr) : shared_(shared) {}
  ArtLibrary(const ArtLibrary&) = delete;
  ArtLibrary& operator=(const ArtLibrary&) = delete;

  /// Adds every style rule and every element with an id inside `document`.
  void add(Element document);

  /// The element with this id, whose `data-` attributes describe it, or null.
  const Element* find(std::string_view id) const;

  /// The children of `art` as SVG markup, after all the definitions and style rules that they need.
  std::string selfContained(const Element& art) const;

 private:
  /// The names that a piece of SVG mentions.
  struct Mentions {
    std::map<std::string, const Element*> ids;  ///< With the first element that refers to each.
    std::set<std::string> classes;
    std::set<std::string> defined;

    void collect(const Element& element);
    void collectUrls(std::string_view value, const Element& element);
  };
  struct Definition {
    const Element* element;
    const Element* rival = nullptr;  ///< Another element with the same id.
    std::string markup;
    Mentions mentions;
  };
  struct StyleRule {
    std::string onlyClass;  ///< Set when the selector is just one class.
    std::string text;
    Mentions mentions;
  };
  class Gathering;

  void index(const Element& element);
  void indexStyle(const Element& style);
  const Definition* definition(std::string_view id) const;

  const ArtLibrary* shared_;
  std::deque<Element> documents_;
  std::map<std::string, Definition, std::less<>> definitions_;
  std::vector<StyleRule> rules_;
};

}  // namespace nimbo::pack
