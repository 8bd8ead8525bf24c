/*
 * Holds one link while the panel asks, and opens it when the player agrees.
 */
#include "shell/links/LinkConfirm.h"

namespace nimbo {

LinkConfirm::LinkConfirm(HostRoot& host, Device& device, Sounds& sounds, const Settings& settings)
    : device_(device),
      sounds_(sounds),
      settings_(settings),
      askpanel_(host.at("askpanel")),
      scope_(host.stage()) {
  scope_.on(askpanel_.at("yes"), Touch::Press, [this] { onclickyes1(); });
  scope_.on(askpanel_.at("no"), Touch::Press, [this] {
    sounds_.btnSoundFun();
    askpanel_.hide();
  });
  // The panel outlasts its screen, so reaching the title closes a question left open.
  host.entered(Screen::Title).connect([this] { askpanel_.hide(); });
}

void LinkConfirm::askFun1(std::string link) {
  UrlSGet1_ = std::move(link);
  askpanel_.show();
}

void LinkConfirm::onclickmoreGames() {
  sounds_.btnSoundFun();
  askFun1(settings_.links.moreGames);
}

void LinkConfirm::onclickyes1() {
  askpanel_.hide();
  // Taking the link out means that a second press opens nothing, though `confirmed` still runs.
  if (!UrlSGet1_.empty()) device_.openLink(std::exchange(UrlSGet1_, {}));
  confirmed();
}

}  // namespace nimbo
