#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/Value.h"

/// AMF 3 (Action Message Format), the format of the save files. A list or map that occurs twice in a
/// value is written once and is shared again after reading.
namespace nimbo::amf3 {

/// How many lists and maps may lie within one another.
inline constexpr int kMaxDepth = 64;
/// The most that a value may weigh with every reference expanded: 16 for each entry, 1 for each byte of text.
inline constexpr std::size_t kMaxWeight = 16 << 20;

/// Nothing when the value is nested too deeply.
std::optional<std::string> encode(const Value& value);

/// The first value in `bytes`; nothing when it is cut short, malformed, beyond the limits, nested more than
/// `maxDepth` deep or contains itself. Dates are read as numbers, XML as text, vectors and sparse arrays as
/// lists.
std::optional<Value> decode(std::string_view bytes, int maxDepth = kMaxDepth);

}  // namespace nimbo::amf3
