#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/Value.h"

namespace nimbo {

/// A value as JSON text. Numbers that are not finite become null, which saves read as "not saved".
std::string toJson(const Value& value);

/// Nothing for text that is not JSON or is nested deeper than any save.
std::optional<Value> fromJson(std::string_view text);

}  // namespace nimbo
