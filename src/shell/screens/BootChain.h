#pragma once

#include <filesystem>

#include "shell/HostRoot.h"
#include "shell/LifeCycle.h"
#include "shell/Sounds.h"
#include "shell/save/LevelBlocks.h"
#include "shell/screens/PrivacyNotice.h"

namespace nimbo {

/// Screens 1 to 8: reads the saved state, plays the splash, waits for the first-run notice, steps through the
/// screens on which the services set themselves up, and loads the packages. It ends on the title screen.
class BootChain {
 public:
  /// The packages lie in `resources`. One that is missing or damaged throws `std::runtime_error` out of the
  /// event that loads it.
  BootChain(HostRoot& host, ClassSpace& classes, std::filesystem::path resources, MainSave& save,
            LevelBlocks& blocks, Sounds& sounds, const LifeCycle& lifeCycle, PrivacyNotice& privacy);

  /// The seventh panel package is there and the title screen has been entered.
  Signal<> packagesLoaded;

 private:
  void playSplash();
  void declare();
  void hopTo(Screen next);
  /// Loads the panel package `EFFNO` and then the next, each in an event of its own, so that frames and
  /// the common interface's own load can come between.
  void loadSwf(std::size_t EFFNO);
  void load(std::string_view package);

  HostRoot& host_;
  ClassSpace& classes_;
  std::filesystem::path resources_;
  MainSave& save_;
  LevelBlocks& blocks_;
  Sounds& sounds_;
  const LifeCycle& lifeCycle_;
  PrivacyNotice& privacy_;
  Scope loads_;  ///< Outlives the preloader screen, which the title screen replaces.
};

}  // namespace nimbo
