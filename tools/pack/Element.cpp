/*
 * Turns XML text into a tree of plain `Element` values, and such a tree back into markup.
 * `parseXml` lets pugixml parse the bytes and then copies the nodes, so the result no longer needs
 * the parser. During that copy each element gets its origin, the place that `fail` later puts in
 * front of a message. The small text helpers at the end serve attribute values and text alike.
 */
#include "pack/Element.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <pugixml.hpp>

#include "pack/ContentError.h"
#include "pack/Files.h"

namespace nimbo::pack {
namespace {

/// Turns a parser's nodes into elements. It meets them in document order, and counts lines on the way.
class Converter {
 public:
  Converter(std::string_view xml, const std::string& name) : xml_(xml), name_(name) {}

  std::string locate(std::ptrdiff_t offset) {
    for (; counted_ < std::min(offset, std::ssize(xml_)); ++counted_) line_ += xml_[counted_] == '\n';
    return name_ + ':' + std::to_string(line_);
  }

  // `given` is a copy, so what an element sets reaches its descendants but not its siblings. Its
  // `where` stays empty until a `source` is met; up to then each node is located by its own
  // offset.
  Element convert(pugi::xml_node node, Origin given) {
    Element element{.tag = node.name(), .text = node.value()};
    for (const auto attribute : node.attributes()) {
      const std::string_view name = attribute.name();
      if (name == "source") {
        given.where = attribute.value();
      } else if (name == "catalogue") {
        given.catalogue = attribute.value();
      } else if (element.find(name)) {
        throw ContentError(locate(node.offset_debug()), "attribute " + inQuotes(name) + " is given twice");
      } else {
        element.attributes.emplace_back(name, attribute.value());
      }
    }
    element.origin = std::make_shared<Origin>(
        Origin{given.where.empty() ? locate(node.offset_debug()) : given.where, given.catalogue});
    for (const auto child : node.children()) element.children.push_back(convert(child, given));
    return element;
  }

 private:
  std::string_view xml_;
  const std::string& name_;
  std::ptrdiff_t counted_ = 0;
  int line_ = 1;
};

void appendMarkup(const Element& element, std::string& out) {
  if (element.isText()) {
    out += escapeXml(element.text);
    return;
  }
  out += '<' + element.tag;
  for (const auto& [name, value] : element.attributes) {
    // `data-` attributes are left out here at every depth, as children pass through the same
    // function.
    if (!name.starts_with("data-")) out += ' ' + name + "=\"" + escapeXml(value) + '"';
  }
  out += '>';
  for (const auto& child : element.children) appendMarkup(child, out);
  out += "</" + element.tag + '>';
}

}  // namespace

const std::string* Element::find(std::string_view name) const {
  for (const auto& [key, value] : attributes) {
    if (key == name) return &value;
  }
  return nullptr;
}

std::string Element::get(std::string_view name, std::string_view fallback) const {
  const auto* value = find(name);
  return value ? *value : std::string(fallback);
}

const std::string& Element::require(std::string_view name) const {
  const auto* value = find(name);
  if (!value) fail('<' + tag + "> needs the attribute " + inQuotes(name));
  return *value;
}

// Erasing first keeps names unique, and moves a replaced attribute to the end of the list.
void Element::set(std::string_view name, std::string value) {
  std::erase_if(attributes, [&](const auto& attribute) { return attribute.first == name; });
  attributes.emplace_back(name, std::move(value));
}

// Needs an origin, which `convert` gives to every node; an element built by hand must be given one
// before this is called.
void Element::fail(const std::string& what) const { throw ContentError(origin->where, what); }

std::string Element::markup() const {
  std::string out;
  appendMarkup(*this, out);
  return out;
}

Element parseXml(std::string_view xml, const std::string& name) {
  pugi::xml_document document;
  Converter converter(xml, name);
  const auto result = document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) throw ContentError(converter.locate(result.offset), result.description());
  return converter.convert(document.document_element(), {});
}

Element readXml(const std::filesystem::path& file) { return parseXml(readFile(file), file.string()); }

// Single quotes stay as they are, so an attribute's value has to stand in double quotes, as in
// `appendMarkup`. A second pass would escape the ampersands of the first.
std::string escapeXml(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::vector<std::string> splitWords(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  std::vector<std::string> words;
  for (auto start = text.find_first_not_of(kBlanks); start != std::string_view::npos;) {
    // At the last word `end` may be `npos`: `substr` then takes the rest, and the next search
    // finds nothing and ends the loop.
    const auto end = text.find_first_of(kBlanks, start);
    words.emplace_back(text.substr(start, end - start));
    start = text.find_first_not_of(kBlanks, end);
  }
  return words;
}

std::optional<double> parseNumber(std::string_view text) {
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // "12px" fails because parsing stops before the end, an empty text because there is no number,
  // and "inf" because it is not finite.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) return {};
  return number;
}

}  // namespace nimbo::pack
