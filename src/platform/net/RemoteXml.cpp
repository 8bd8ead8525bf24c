/*
 * Turns outside text into a pugixml document, testing its size before any parsing.
 */
#include "platform/net/RemoteXml.h"

namespace nimbo {

std::optional<pugi::xml_document> parseRemoteXml(std::string_view text) {
  if (text.size() > kMaxRemoteXmlBytes) return std::nullopt;
  pugi::xml_document document;
  if (!document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_trim_pcdata)) {
    return std::nullopt;
  }
  // parse_default drops comments and declarations, so one beside the root does not count as a
  // second child.
  if (document.first_child() != document.last_child()) return std::nullopt;
  return document;
}

}  // namespace nimbo
