#pragma once

#include "shell/HostRoot.h"
#include "shell/Sounds.h"
#include "shell/links/Links.h"

namespace nimbo {

/// The mail button and the four buttons for the maker's pages, as several panels have them: hands each
/// button's name, with what it opens, to `wire`.
void forEachContactButton(Links& links, Links::Copies copies,
                          const std::function<void(std::string_view name, Action open)>& wire);

/// The two standing panels that lead to the maker: `mailpop`, opened from the level map and the completion
/// panel, and `contactPage`, for a player who is not enjoying the game.
class ContactPanels {
 public:
  ContactPanels(HostRoot& host, Sounds& sounds, Links& links);

  /// Clicks and shows `mailpop`.
  void ContactFun2();
  void showContactPage() { contactPage_.show(); }

 private:
  void close(Clip& panel);

  Sounds& sounds_;
  Clip& mailpop_;
  Clip& contactPage_;
  Scope scope_;
};

}  // namespace nimbo
