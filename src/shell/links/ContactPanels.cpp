/*
 * Wires the same five contact buttons into two standing panels, which differ in the touch they
 * answer, the order of mail copies and the click sound.
 */
#include "shell/links/ContactPanels.h"

namespace nimbo {

// The actions keep a reference to `links`, which must outlive them, but their own copy of
// `copies`.
void forEachContactButton(Links& links, Links::Copies copies,
                          const std::function<void(std::string_view name, Action open)>& wire) {
  wire("mailwex", [&links, copies] { links.EmailWex1c(copies); });
  wire("fbwex", [&links] { links.FbWex1c(); });
  wire("instawex", [&links] { links.InstaWex1c(); });
  wire("tweetwex", [&links] { links.TweetWex1c(); });
  wire("watsappwex", [&links] { links.WatsappWex1c(); });
}

ContactPanels::ContactPanels(HostRoot& host, Sounds& sounds, Links& links)
    : sounds_(sounds),
      mailpop_(host.at("mailpop")),
      contactPage_(host.at("contactPage")),
      scope_(host.stage()) {
  scope_.on(mailpop_.at("btnClose"), Touch::Tap, [this] { close(mailpop_); });
  // These buttons open their link on a tap and without a click, unlike those of `contactPage`.
  forEachContactButton(links, Links::Copies::InOrder, [this](std::string_view name, Action open) {
    scope_.on(mailpop_.at(name), Touch::Tap, std::move(open));
  });

  scope_.on(contactPage_.at("btnClose"), Touch::Press, [this] { close(contactPage_); });
  forEachContactButton(links, Links::Copies::LastFirst, [this](std::string_view name, const Action& open) {
    // Wraps the action to add the click, which follows once `open` has returned.
    scope_.on(contactPage_.at(name), Touch::Press, [this, open] {
      open();
      sounds_.btnSoundFun();
    });
  });
}

void ContactPanels::ContactFun2() {
  sounds_.btnSoundFun();
  mailpop_.show();
}

void ContactPanels::close(Clip& panel) {
  sounds_.btnSoundFun();
  panel.hide();
}

}  // namespace nimbo
