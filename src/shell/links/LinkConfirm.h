#pragma once

#include "platform/Device.h"
#include "shell/HostRoot.h"
#include "shell/Settings.h"
#include "shell/Sounds.h"

namespace nimbo {

/// The panel `askpanel`, which asks before a link takes the player out of the game.
class LinkConfirm {
 public:
  LinkConfirm(HostRoot& host, Device& device, Sounds& sounds, const Settings& settings);

  /// The player said yes, and the link has been opened.
  Signal<> confirmed;

  /// Asks whether to open `link`.
  void askFun1(std::string link);
  /// Clicks, and asks whether to open the maker's page of games.
  void onclickmoreGames();

 private:
  void onclickyes1();

  Device& device_;
  Sounds& sounds_;
  const Settings& settings_;
  Clip& askpanel_;
  Scope scope_;
  std::string UrlSGet1_;  ///< The link that a yes opens.
};

}  // namespace nimbo
