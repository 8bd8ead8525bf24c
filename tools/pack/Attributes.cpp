/*
 * Reads the attributes of one element as typed values and reports bad ones through the element.
 * Every lookup goes through find(), which records the name; finish() then fails on an attribute
 * that nobody asked for. It must therefore come after all the reads, including those of optional
 * attributes.
 */
#include "pack/Attributes.h"

#include <algorithm>
#include <cmath>

#include "pack/ContentError.h"

namespace nimbo::pack {

// The name counts as read even if the attribute is absent. An empty value is treated as absent.
const std::string* Attributes::find(std::string_view name) {
  read_.insert(name);
  const auto* value = element_.find(name);
  return value && !value->empty() ? value : nullptr;
}

std::string Attributes::text(std::string_view name) { return find(name) ? element_.get(name) : ""; }

// The fallback only stands in for an absent value; one that is present but malformed is still
// rejected.
double Attributes::number(std::string_view name, std::optional<double> fallback) {
  if (!find(name) && fallback) return *fallback;
  const auto number = parseNumber(element_.require(name));
  if (!number) reject(name, "a number");
  return *number;
}

int Attributes::whole(std::string_view name, int least, int most, std::optional<int> fallback) {
  const double value = std::round(number(name, fallback));
  // The range is checked after rounding, so with a `most` of 10, 10.4 passes as 10 and 10.5 is
  // rejected. Checking before the cast matters, as converting a double that does not fit an int is
  // undefined.
  if (value < least || value > most) {
    reject(name, "from " + std::to_string(least) + " to " + std::to_string(most));
  }
  return static_cast<int>(value);
}

bool Attributes::flag(std::string_view name, bool fallback) {
  // The words alternate between false and true, so an odd position means true: `1` is at position
  // 3.
  return find(name) ? position(name, {"false", "true", "0", "1"}) % 2 == 1 : fallback;
}

std::optional<Color> Attributes::color(std::string_view name) {
  const auto* value = find(name);
  if (!value || *value == "none") return {};
  std::string digits = value->substr(1);
  // Each digit of the short form is doubled: `#fb3` becomes `ffbb33`.
  if (digits.size() == 3) digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
  if (!value->starts_with('#') || digits.size() != 6 ||
      digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
    reject(name, "a colour like #f6b92f");
  }
  // The digits had to be checked first, because stoul would accept a sign or stop quietly at a bad
  // character.
  return static_cast<Color>(std::stoul(digits, nullptr, 16));
}

std::optional<Rect> Attributes::rect(std::string_view name) {
  if (!find(name)) return {};
  std::vector<double> numbers;
  for (const auto& word : splitWords(text(name))) {
    const auto number = parseNumber(word);
    if (!number) reject(name, "x y w h");
    numbers.push_back(*number);
  }
  if (numbers.size() != 4) reject(name, "x y w h");
  return Rect{numbers[0], numbers[1], numbers[2], numbers[3]};
}

void Attributes::finish() const {
  for (const auto& [name, value] : element_.attributes) {
    if (!read_.contains(name)) element_.fail('<' + element_.tag + "> has no attribute " + inQuotes(name));
  }
}

// Gives the index of the value in `words`, so callers depend on their order.
std::size_t Attributes::position(std::string_view name, std::initializer_list<std::string_view> words) {
  const auto found = std::ranges::find(words, text(name));
  if (found != words.end()) return found - words.begin();
  std::string expected = "one of";
  for (const auto word : words) expected += ' ' + std::string(word);
  reject(name, expected);
}

void Attributes::reject(std::string_view name, const std::string& expected) const {
  element_.fail(std::string(name) + " is " + inQuotes(element_.get(name)) + " but must be " + expected);
}

}  // namespace nimbo::pack
