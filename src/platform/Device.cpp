/*
 * Passes a link on to `launch` only when its scheme and characters qualify, and reads the system
 * clock for the date.
 */
#include "platform/Device.h"

#include <algorithm>
#include <cctype>

namespace nimbo {

void Device::openLink(const std::string& url) {
  if (isOpenableLink(url)) launch(url);
}

Millis today() {
  return std::chrono::duration_cast<Millis>(std::chrono::system_clock::now().time_since_epoch());
}

bool isOpenableLink(std::string_view url) {
  const auto hasScheme = [url](std::string_view scheme) {
    // `substr` stops at the end of a short link, which then differs in length. `unsigned char`
    // keeps `tolower` defined for bytes above 127.
    return std::ranges::equal(url.substr(0, scheme.size()), scheme,
                              [](unsigned char given, char wanted) { return std::tolower(given) == wanted; });
  };
  return (hasScheme("http://") || hasScheme("https://") || hasScheme("mailto:")) &&
         std::ranges::none_of(url, [](unsigned char c) { return std::iscntrl(c) != 0; });
}

}  // namespace nimbo
