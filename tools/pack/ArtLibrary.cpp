/*
 * Indexes SVG documents by id and style rule, and builds for one picture the markup that it needs
 * to stand alone. add() keeps each document and indexes it; selfContained() then lets a Gathering
 * follow the picture's references from definition to definition, first here and then in the shared
 * library. The index holds pointers into the stored documents, so these must stay where they are.
 */
#include "pack/ArtLibrary.h"

#include "pack/ContentError.h"

namespace nimbo::pack {

void ArtLibrary::Mentions::collect(const Element& element) {
  for (const auto& [name, value] : element.attributes) {
    if (name == "id") {
      defined.insert(value);
    } else if (name == "class") {
      for (auto& word : splitWords(value)) classes.insert(std::move(word));
    } else if (name == "href" || name == "xlink:href") {
      if (!value.starts_with('#')) element.fail("art can only refer to an id, not to " + inQuotes(value));
      // Only the first element to mention an id is kept, as the place to report if the id cannot
      // be resolved.
      ids.emplace(value.substr(1), &element);
    } else {
      collectUrls(value, element);
    }
  }
  collectUrls(element.text, element);
  for (const auto& child : element.children) collect(child);
}

// `fill:url(#sky);stroke:url(#sea)` yields `sky` and `sea`. Without a closing bracket, the rest of
// the value is taken as the id.
void ArtLibrary::Mentions::collectUrls(std::string_view value, const Element& element) {
  constexpr std::string_view kOpening = "url(#";
  for (auto at = value.find(kOpening); at != std::string_view::npos; at = value.find(kOpening)) {
    value.remove_prefix(at + kOpening.size());
    ids.emplace(value.substr(0, value.find(')')), &element);
  }
}

/// Follows the references of one picture through a library and the one behind it.
class ArtLibrary::Gathering {
 public:
  Gathering(const ArtLibrary& library, const Element& art) : library_(library) {
    own_.collect(art);
    // References come before styles, because takeStyle() picks rules by the classes that follow()
    // has gathered. The shared rules go first, so that a package's own rule wins over an equally
    // specific shared one.
    follow(own_, library);
    if (library.shared_) takeStyle(*library.shared_);
    takeStyle(library);
  }

  std::string markup() const { return "<style>" + escapeXml(style_) + "</style><defs>" + defs_ + "</defs>"; }

 private:
  /// Takes what `mentions` refers to, as seen from the library `home`.
  void follow(const Mentions& mentions, const ArtLibrary& home) {
    classes_.insert(mentions.classes.begin(), mentions.classes.end());
    for (const auto& [id, user] : mentions.ids) {
      // An id defined within the same piece of SVG comes along with it and needs no definition.
      if (mentions.defined.contains(id)) continue;
      const Definition* found = home.definition(id);
      if (!found) user->fail("unknown art " + inQuotes(id));
      if (found->rival)
        found->rival->fail("id " + inQuotes(id) + " is also at " + found->element->origin->where);
      // The result has a single space of ids. If shared art refers to `glow` and the package or
      // the picture has a `glow` of its own, the reference would land on the wrong element, so
      // this is an error.
      if (own_.defined.contains(id) || found != library_.definition(id)) {
        user->fail("needs the art " + inQuotes(id) + ", which a package hides with an id of its own");
      }
      // Marked as taken before its own references are followed, which ends cycles and writes a
      // definition used twice only once.
      if (!taken_.insert(found).second) continue;
      defs_ += found->markup;
      // A definition's references are resolved from the library that holds it, not from the one
      // where the search began.
      follow(found->mentions, home.definitions_.contains(id) ? home : *home.shared_);
    }
  }

  void takeStyle(const ArtLibrary& home) {
    for (const auto& rule : home.rules_) {
      if (!rule.onlyClass.empty() && !classes_.contains(rule.onlyClass)) continue;
      style_ += rule.text;
      follow(rule.mentions, home);
    }
  }

  const ArtLibrary& library_;
  Mentions own_;
  std::set<const Definition*> taken_;
  std::set<std::string> classes_;
  std::string style_;
  std::string defs_;
};

// A deque does not move its elements when it grows at the end, so the pointers that index() stores
// stay valid.
void ArtLibrary::add(Element document) { index(documents_.emplace_back(std::move(document))); }

void ArtLibrary::index(const Element& element) {
  if (element.tag == "style") return indexStyle(element);
  if (const auto* id = element.find("id")) {
    const auto [entry, added] = definitions_.emplace(*id, Definition{&element, nullptr, element.markup()});
    if (added) {
      entry->second.mentions.collect(element);
    } else {
      // A duplicate id is only noted here; it becomes an error once a picture refers to it.
      entry->second.rival = &element;
    }
  }
  // Elements inside one with an id are indexed too, so that they can be referred to on their own.
  for (const auto& child : element.children) index(child);
}

void ArtLibrary::indexStyle(const Element& style) {
  std::string sheet;
  for (const auto& child : style.children) sheet += child.text;
  // Comments go first, since a `}` inside one would end a rule too early. An unclosed comment
  // removes the rest of the sheet.
  for (auto start = sheet.find("/*"); start != std::string::npos; start = sheet.find("/*")) {
    const auto end = sheet.find("*/", start);
    sheet.erase(start, end == std::string::npos ? end : end + 2 - start);
  }
  for (std::size_t start = 0, end = 0; (end = sheet.find('}', start)) != std::string::npos; start = end + 1) {
    StyleRule rule{.text = sheet.substr(start, end + 1 - start)};
    const auto selector = splitWords(rule.text.substr(0, rule.text.find('{')));
    // The last special character must be the dot at the start: `.sky` passes, while `.sky:hover`,
    // `.a.b` and `.a,.b` do not. Rules that fail this test go into every picture.
    if (selector.size() == 1 && selector[0].find_last_of(".,:>[#") == 0 && selector[0][0] == '.') {
      rule.onlyClass = selector[0].substr(1);
    }
    rule.mentions.collectUrls(rule.text, style);
    rules_.push_back(std::move(rule));
  }
}

// The library's own definition hides a shared one with the same id.
const ArtLibrary::Definition* ArtLibrary::definition(std::string_view id) const {
  const auto found = definitions_.find(id);
  if (found != definitions_.end()) return &found->second;
  return shared_ ? shared_->definition(id) : nullptr;
}

const Element* ArtLibrary::find(std::string_view id) const {
  const auto* found = definition(id);
  return found ? found->element : nullptr;
}

std::string ArtLibrary::selfContained(const Element& art) const {
  std::string markup = Gathering(*this, art).markup();
  for (const auto& child : art.children) {
    // Children tagged `key` are left out of the markup, though what they mention is still
    // gathered.
    if (child.tag != "key") markup += child.markup();
  }
  return markup;
}

}  // namespace nimbo::pack
