#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nimbo {

class Value;
using List = std::vector<Value>;
using Map = std::map<std::string, Value, std::less<>>;
using ListRef = std::shared_ptr<List>;
using MapRef = std::shared_ptr<Map>;

/// A saved value: null, a flag, a number, a text, a list or a map. Scalars are copied; lists and maps
/// are shared, so that a change made through one holder is seen by all. The `to...` conversions never
/// fail, because a stored file may hold any kind under any key.
class Value {
 public:
  Value() = default;
  Value(bool flag) : held_(flag) {}
  Value(int number) : held_(static_cast<double>(number)) {}
  Value(std::uint32_t number) : held_(static_cast<double>(number)) {}
  Value(double number) : held_(number) {}
  Value(const char* text) : held_(std::string(text)) {}
  Value(std::string text) : held_(std::move(text)) {}
  /// An empty reference gives null.
  Value(ListRef list);
  Value(MapRef map);

  bool isNull() const { return std::holds_alternative<std::monostate>(held_); }
  bool isBool() const { return std::holds_alternative<bool>(held_); }
  bool isNumber() const { return std::holds_alternative<double>(held_); }
  bool isText() const { return std::holds_alternative<std::string>(held_); }

  /// The shared list, or an empty reference for any other kind.
  ListRef list() const;
  /// The shared map, or an empty reference for any other kind.
  MapRef map() const;

  /// False for null, false, 0, not-a-number and the empty text.
  bool toBool() const;
  /// Null and the empty text are 0, a flag is 0 or 1; what is not a number gives not-a-number.
  double toNumber() const;
  /// The number without its fraction, wrapped to 32 bits; 0 when it is not finite.
  int toInt() const { return static_cast<int>(toUnsigned()); }
  std::uint32_t toUnsigned() const;
  /// Whole numbers have no decimal point; null, lists and maps give the empty text.
  std::string toText() const;

  /// Same kind and same content, lists and maps entry by entry.
  bool operator==(const Value& other) const;

 private:
  std::variant<std::monostate, bool, double, std::string, ListRef, MapRef> held_;
};

inline ListRef makeList(List entries = {}) { return std::make_shared<List>(std::move(entries)); }
inline MapRef makeMap(Map entries = {}) { return std::make_shared<Map>(std::move(entries)); }

/// The value under `key`; null when there is none.
const Value& lookup(const Map& map, std::string_view key);
/// The entry at `index`; null past the end.
const Value& lookup(const List& list, std::size_t index);
/// Sets the entry at `index`, filling any gap before it with nulls.
void setEntry(List& list, std::size_t index, Value value);
bool contains(const List& list, const Value& value);

}  // namespace nimbo
