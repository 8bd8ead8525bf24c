#pragma once

#include <filesystem>

#include "shell/HostRoot.h"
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
            LevelBlocks& blocks, Sounds& sounds, PrivacyNotice& privacy);

  /// All eight packages are there, and the title screen is about to be shown.
  Signal<> packagesLoaded;

 private:
  void playSplash();
  void declare();
  void hopTo(Screen next);
  /// Loads the packages from `index` on, each in an event of its own, so that frames can come between.
  void loadPackages(std::size_t index);

  HostRoot& host_;
  ClassSpace& classes_;
  std::filesystem::path resources_;
  MainSave& save_;
  LevelBlocks& blocks_;
  Sounds& sounds_;
  PrivacyNotice& privacy_;
};

}  // namespace nimbo
