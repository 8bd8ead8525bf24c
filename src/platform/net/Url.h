#pragma once

#include <string>
#include <string_view>

namespace nimbo {

/// Makes text safe as one value of an address: every byte but letters, digits and "-._~" becomes %XX.
std::string percentEncoded(std::string_view text);

}  // namespace nimbo
