/*
 * Shows one share sheet at a time and hands the same message and link to the device.
 */
#include "services/providers/ShareSheet.h"

#include <utility>

namespace nimbo {

void ShareSheet::open(const std::string& text, const std::string& link) {
  const std::string& message =
      classes_.findString(text) != nullptr ? classes_.string(text, host_.stage().language()) : text;
  // Removes a sheet still open together with its tap handler, so only the new one reacts.
  close();
  sheet_ = host_.stage().root().add(host_.getClass("ShareSheet"), "shareSheet").ptr();
  sheet_->at("message").setText(message);
  sheet_->at("link").setText(link);
  scope_.on(sheet_->at("close"), Touch::Tap, [this] { close(); });
  device_.share(message + " " + link);
}

bool ShareSheet::close() {
  if (!sheet_) return false;
  scope_.reset();
  std::exchange(sheet_, nullptr)->remove();
  return true;
}

}  // namespace nimbo
