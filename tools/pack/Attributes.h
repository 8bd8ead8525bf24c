#pragma once

#include <initializer_list>
#include <optional>
#include <set>
#include <string>

#include "pack/Element.h"
#include "platform/display/Geometry.h"

namespace nimbo::pack {

/// Reads an element's attributes strictly: a malformed value is an error, and so, at `finish`, is an
/// attribute that nothing asked for.
class Attributes {
 public:
  explicit Attributes(const Element& element) : element_(element) {}

  const Element& element() const { return element_; }

  /// Null when the attribute is absent or empty.
  const std::string* find(std::string_view name);
  std::string text(std::string_view name);

  /// Without a fallback, the attribute is required.
  double number(std::string_view name, std::optional<double> fallback = {});
  int whole(std::string_view name, int least, int most, std::optional<int> fallback = {});
  bool flag(std::string_view name, bool fallback);
  std::optional<Color> color(std::string_view name);
  std::optional<Rect> rect(std::string_view name);

  /// The enumerator at the position of the attribute's value among `words`.
  template <typename Enum>
  Enum choice(std::string_view name, std::initializer_list<std::string_view> words, Enum fallback) {
    return find(name) ? static_cast<Enum>(position(name, words)) : fallback;
  }

  void finish() const;

 private:
  std::size_t position(std::string_view name, std::initializer_list<std::string_view> words);
  [[noreturn]] void reject(std::string_view name, const std::string& expected) const;

  const Element& element_;
  std::set<std::string_view> read_;
};

}  // namespace nimbo::pack
