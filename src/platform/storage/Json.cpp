/*
 * Converts between `Value` and JSON by way of the library's own tree, which `written` builds and
 * `read` takes apart, both by recursion. Reading limits the depth during the parse, so `read`
 * never descends into a deeper tree. Every JSON number comes back as a double.
 */
#include "platform/storage/Json.h"

#include <nlohmann/json.hpp>

namespace nimbo {
namespace {

using Json = nlohmann::json;

constexpr int kDeepest = 32;

// Thrown to abandon the parse, since a callback that returns false only drops the entry and lets
// parsing go on.
struct TooDeep {};

Json written(const Value& value) {
  if (const ListRef list = value.list()) {
    Json array = Json::array();
    for (const Value& entry : *list) array.push_back(written(entry));
    return array;
  }
  if (const MapRef map = value.map()) {
    Json object = Json::object();
    for (const auto& [key, entry] : *map) object[key] = written(entry);
    return object;
  }
  if (value.isBool()) return value.toBool();
  if (value.isText()) return value.toText();
  if (value.isNull()) return nullptr;
  // Numbers that survive the trip through a 32-bit integer are written without a decimal point:
  // 3.0 becomes 3. 2.5 differs from 2, and 3000000000 wraps to -1294967296, so both stay doubles.
  return value.toNumber() == value.toInt() ? Json(value.toInt()) : Json(value.toNumber());
}

Value read(const Json& json) {
  if (json.is_array()) {
    const ListRef list = makeList();
    for (const Json& entry : json) list->push_back(read(entry));
    return list;
  }
  if (json.is_object()) {
    const MapRef map = makeMap();
    for (const auto& [key, entry] : json.items()) map->emplace(key, read(entry));
    return map;
  }
  if (json.is_boolean()) return json.get<bool>();
  if (json.is_string()) return json.get<std::string>();
  if (json.is_number()) return json.get<double>();
  return {};
}

}  // namespace

std::string toJson(const Value& value) {
  // Text that is not valid UTF-8 gets replacement characters; the library's default would throw.
  return written(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Value> fromJson(std::string_view text) {
  const auto shallow = [](int depth, Json::parse_event_t, const Json&) {
    if (depth > kDeepest) throw TooDeep{};
    return true;
  };
  try {
    const Json json = Json::parse(text, shallow, false);
    if (!json.is_discarded()) return read(json);
  } catch (const TooDeep&) {
  }
  return std::nullopt;
}

}  // namespace nimbo
