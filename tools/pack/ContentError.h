#pragma once

#include <stdexcept>
#include <string>

namespace nimbo::pack {

/// A fault in the game's content. `where` is "file:line", or the file alone.
class ContentError : public std::runtime_error {
 public:
  ContentError(const std::string& where, const std::string& what) : runtime_error(where + ": " + what) {}
};

inline std::string inQuotes(std::string_view text) { return '"' + std::string(text) + '"'; }

}  // namespace nimbo::pack
