/*
 * Sets the frame and text of one clip and hides it again after a delay.
 */
#include "level/Messages.h"

namespace nimbo {

Messages::Messages(Stage& stage, Scenes& scenes) : Mtxt_(scenes.at("Mtxt")), scope_(stage) {}

void Messages::show(int frame, const std::string& text) {
  Mtxt_.gotoAndStop(frame);
  if (!text.empty()) Mtxt_.setText(text);
  Mtxt_.show();
}

void Messages::Mcfun(int frame, const std::string& text) {
  show(frame, text);
  scope_.after(2s, [this] { Mtxt_.hide(); });
}

void Messages::say(const std::string& text) {
  // Otherwise a `Mcfun` at 0 s would hide a text said at 1 s after only one second.
  scope_.reset();
  show(1, text);
  scope_.after(3500ms, [this] { Mtxt_.hide(); });
}

void Messages::hide() {
  scope_.reset();
  Mtxt_.hide();
  Mtxt_.gotoAndStop(Mtxt_.length());
}

}  // namespace nimbo
