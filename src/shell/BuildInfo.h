#pragma once

#include <string_view>

namespace nimbo {

/// The game's version: one decimal number, such as "1.0".
extern const std::string_view kVersion;

/// The text of `settings.toml` as the game was built with it.
extern const std::string_view kDefaultSettings;

}  // namespace nimbo
