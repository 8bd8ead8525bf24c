#pragma once

#include <cstddef>
#include <optional>
#include <pugixml.hpp>
#include <string_view>

namespace nimbo {

/// The most that an XML file from a server may hold.
inline constexpr std::size_t kMaxRemoteXmlBytes = std::size_t{256} << 10;

/// Parses XML that came from outside. Gives nothing when the text is too long, is not well formed or has not
/// exactly one root. Entities that a document declares are never expanded or fetched; texts are trimmed.
std::optional<pugi::xml_document> parseRemoteXml(std::string_view text);

}  // namespace nimbo
