#pragma once

#include "platform/Device.h"
#include "shell/HostRoot.h"
#include "shell/Sounds.h"
#include "shell/save/LevelBlocks.h"

namespace nimbo {

/// The back key and the panel `exit_panel` that it toggles, which quits from the menus and leaves a level
/// for the title screen. Leaving a level, it tells whether the progress is saved.
class ExitPanel {
 public:
  ExitPanel(HostRoot& host, Device& device, Sounds& sounds, const LevelBlocks& blocks)
      : host_(host), device_(device), sounds_(sounds), blocks_(blocks), scope_(host.stage()) {}

  /// The player is leaving the loaded level: the panels over it are to be hidden, and the level saved and
  /// removed.
  Signal<> leavingLevel;
  /// The title screen has been reached that way.
  Signal<> leftLevel;

  /// Makes the panel, once its package is loaded.
  void init_fun();
  /// The back key.
  void buttonPressed();
  /// Shows the panel with the question that fits.
  void exitFromGame();
  /// Puts a panel on show to the question that fits now, as when a level arrives beneath it.
  void exit_viewfun();

 private:
  void quitFun();
  void close();

  HostRoot& host_;
  Device& device_;
  Sounds& sounds_;
  const LevelBlocks& blocks_;
  Scope scope_;
  ClipPtr exit_panel_;
  bool shownByKey_ = false;  ///< The next press of the back key hides the panel.
};

}  // namespace nimbo
