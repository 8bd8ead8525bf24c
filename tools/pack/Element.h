#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nimbo::pack {

/// Where something was written, and in which catalogue a text written there is translated.
struct Origin {
  std::string where;  ///< "file:line"
  std::string catalogue;
};

/// An element of an XML document or, when it has no tag, a run of text. Unlike a parser's node it is a
/// plain value that remembers its origin through template expansion.
struct Element {
  std::string tag;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<Element> children;
  std::string text;
  std::shared_ptr<const Origin> origin;

  bool isText() const { return tag.empty(); }

  /// The attribute's value, or null.
  const std::string* find(std::string_view name) const;
  std::string get(std::string_view name, std::string_view fallback = {}) const;
  const std::string& require(std::string_view name) const;
  void set(std::string_view name, std::string value);

  /// Throws a `ContentError` that points at this element.
  [[noreturn]] void fail(const std::string& what) const;

  /// The element as XML again, without its `data-` attributes.
  std::string markup() const;
};

/// Parses a document; errors and origins name it `name`. On any element, `source="file:line"` (for
/// generated XML) and `catalogue="…"` set the origin of the element and of all inside it.
Element parseXml(std::string_view xml, const std::string& name);
Element readXml(const std::filesystem::path& file);

/// `text` made safe to stand in XML, as content or as an attribute's value.
std::string escapeXml(std::string_view text);

/// The parts of `text` between white space.
std::vector<std::string> splitWords(std::string_view text);

/// The number that is the whole of `text`.
std::optional<double> parseNumber(std::string_view text);

}  // namespace nimbo::pack
