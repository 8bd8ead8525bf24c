#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace nimbo::pack {

/// Gives the value of a parameter, or null if there is none of that name.
using ParameterLookup = std::function<const std::string*(std::string_view)>;

/// `text` with each `{parameter}` and `{arithmetic}` replaced by its value.
/// Throws `std::invalid_argument`, which says what is wrong.
std::string fillBraces(std::string_view text, const ParameterLookup& lookup);

/// The shortest way to write `number` to four decimals.
std::string formatNumber(double number);

}  // namespace nimbo::pack
