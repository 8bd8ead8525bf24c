/*
 * Implements the conversions and comparisons of `Value` by asking which kind `held_` contains and
 * giving a fixed result for kinds that do not convert. Lists and maps are handed out as shared
 * references, while the `lookup` functions return references into the container itself or to one
 * common null. Such a reference lasts only as long as the entry stays in place.
 */
#include "platform/storage/Value.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace nimbo {
namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
const Value kNull;

// The whole text between the blanks must be a number: " 12 " gives 12, but "12px" stops at the p
// and gives not-a-number, as does a number too large for a double.
double parseNumber(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return 0;
  const char* end = text.data() + text.find_last_not_of(kBlanks) + 1;
  double number = 0;
  const auto parsed = std::from_chars(text.data() + first, end, number);
  return parsed.ec == std::errc() && parsed.ptr == end ? number : kNotANumber;
}

std::string formatNumber(double number) {
  constexpr double kLargestPlain = 1e21;
  std::array<char, 32> digits{};
  // Fixed notation keeps 100000 from turning into "1e+05". Below the limit a whole number has at
  // most 21 digits and a sign, which fits the buffer.
  const bool whole = number == std::trunc(number) && std::abs(number) < kLargestPlain;
  const auto written = whole ? std::to_chars(digits.begin(), digits.end(), number, std::chars_format::fixed)
                             : std::to_chars(digits.begin(), digits.end(), number);
  return {digits.begin(), written.ptr};
}

}  // namespace

Value::Value(ListRef list) {
  if (list) held_ = std::move(list);
}

Value::Value(MapRef map) {
  if (map) held_ = std::move(map);
}

ListRef Value::list() const {
  const auto* list = std::get_if<ListRef>(&held_);
  return list ? *list : nullptr;
}

MapRef Value::map() const {
  const auto* map = std::get_if<MapRef>(&held_);
  return map ? *map : nullptr;
}

bool Value::toBool() const {
  if (const auto* flag = std::get_if<bool>(&held_)) return *flag;
  if (const auto* number = std::get_if<double>(&held_)) return *number != 0 && !std::isnan(*number);
  if (const auto* text = std::get_if<std::string>(&held_)) return !text->empty();
  // Lists and maps count as true even when empty, and so does the text "0" above.
  return !isNull();
}

double Value::toNumber() const {
  if (const auto* number = std::get_if<double>(&held_)) return *number;
  if (const auto* flag = std::get_if<bool>(&held_)) return *flag ? 1 : 0;
  if (const auto* text = std::get_if<std::string>(&held_)) return parseNumber(*text);
  return isNull() ? 0 : kNotANumber;
}

std::uint32_t Value::toUnsigned() const {
  constexpr double kRange = 4294967296.0;
  const double number = toNumber();
  if (!std::isfinite(number)) return 0;
  // The remainder lies within the range of a 64-bit integer, which keeps the first cast defined;
  // the second wraps negatives. 4294967298.5 leaves 2.5 and gives 2, while -1 gives 4294967295,
  // which `toInt` turns back into -1.
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::fmod(number, kRange)));
}

std::string Value::toText() const {
  if (const auto* text = std::get_if<std::string>(&held_)) return *text;
  if (const auto* number = std::get_if<double>(&held_)) return formatNumber(*number);
  if (const auto* flag = std::get_if<bool>(&held_)) return *flag ? "true" : "false";
  return {};
}

bool Value::operator==(const Value& other) const {
  // Settles equal scalars and references to the same list or map without visiting entries.
  // Not-a-number equals nothing, itself included, so `contains` never finds it.
  if (held_ == other.held_) return true;
  if (list() && other.list()) return *list() == *other.list();
  return map() && other.map() && *map() == *other.map();
}

const Value& lookup(const Map& map, std::string_view key) {
  const auto found = map.find(key);
  return found == map.end() ? kNull : found->second;
}

const Value& lookup(const List& list, std::size_t index) { return index < list.size() ? list[index] : kNull; }

// `value` is taken by copy, so it may come from this same list: resizing can move the entries, but
// not the copy.
void setEntry(List& list, std::size_t index, Value value) {
  if (index >= list.size()) list.resize(index + 1);
  list[index] = std::move(value);
}

bool contains(const List& list, const Value& value) { return std::ranges::find(list, value) != list.end(); }

}  // namespace nimbo
