#pragma once

#include <array>
#include <deque>

#include "level/LevelContract.h"
#include "level/common/CommonCode.h"
#include "platform/Signal.h"
#include "platform/display/Scope.h"
#include "platform/packages/ClassSpace.h"

namespace nimbo {

/// The host's screens: the frames of the clip "HostRoot". The start-up screens are named for what they do;
/// their labels are in the comments.
enum class Screen {
  Splash = 1,
  Declaration,   ///< "declaration": the main save and the first-run notice.
  AdvertSetUp,   ///< "purchase"
  GameServices,  ///< "ganalytics"
  Network,       ///< "admob": push, reachability and the offers list.
  StartCounter,  ///< "promote"
  Tables,        ///< "coremob"
  Preloader,     ///< "preloader": the packages, advert consent and promotion.
  Title,
  GameSelection,
  GamePage,
  Achieve,
  Spare,  ///< Nothing leads here.
  SettingPanel,
  LangBg,
};

/// The stage as the rest of the game sees it: which screen is on show, the clips that stand on it, the
/// panels made by class name, and the loaded level. What happens on a screen is up to the components that
/// listen to its entry.
class HostRoot {
 public:
  /// Puts the clip "HostRoot" on the stage, without entering a screen yet.
  HostRoot(Stage& stage, ClassSpace& classes);

  Stage& stage() const { return stage_; }

  // Screens.
  Screen screen() const { return static_cast<Screen>(clip_->frame()); }
  std::string screenLabel() const { return std::string(clip_->label()); }
  /// Fires on every entry, once the screen's own clips are there.
  Signal<>& entered(Screen screen) { return entered_.at(static_cast<std::size_t>(screen) - 1); }
  /// Shows a screen and runs its entry; the one on show is left alone. Asked for during an entry, it
  /// follows when that entry is over.
  void show(Screen screen);
  /// For timers and listeners that end when the screen is left.
  Scope& screenScope() { return screenScope_; }

  // Clips.
  /// A clip placed on the host, or a path that starts at one: "askpanel", "privacy.langPop". Throws
  /// `MissingClip`. Standing pop-ups last for the whole run; a screen's own clips are made anew on entry.
  Clip& at(std::string_view path) const;
  ClipPtr getClass(std::string_view name) const { return classes_.getClass(name); }
  /// Makes a panel by class name and puts it, named `name`, into a holder in place of the one there.
  Clip& makePanel(std::string_view className, std::string_view holder, std::string name) const;

  // The level.
  CommonCode& commonObj() { return commonObj_; }
  /// The loaded level, or null.
  Level* level() const { return MainRefMc_.get(); }
  /// Puts a level into the game page's holder `MC`, in place of any other.
  Level& addLevel(std::unique_ptr<Level> level);
  /// Unloads the level, if there is one. Safe from inside the level's own handlers.
  void removeLevel();

 private:
  Stage& stage_;
  ClassSpace& classes_;
  ClipPtr clip_;
  Scope screenScope_;
  std::array<Signal<>, static_cast<std::size_t>(Screen::LangBg)> entered_;
  std::deque<Screen> pending_;  ///< The screen being entered, then those asked for meanwhile.
  bool launched_ = false;
  CommonCode commonObj_;
  std::unique_ptr<Level> MainRefMc_;
};

}  // namespace nimbo
