#pragma once

#include <set>
#include <string>

#include "drive/Driver.h"

namespace nimbo {

/// What a run of `playChaos` did and where it went.
struct ChaosRun {
  unsigned taps = 0;
  unsigned drags = 0;
  unsigned backs = 0;
  unsigned trips = 0;  ///< To the background and back.
  unsigned waits = 0;
  unsigned levelsEntered = 0;
  std::set<std::string> screens;  ///< The labels of the screens on show between events.
  std::set<std::string> scenes;   ///< The labels of the level scenes on show between events.
};

/// `count` random events on whatever screen is shown, as a restless child with the device would make them:
/// taps and drags anywhere on the stage, mostly on something that takes touches, the back key, trips to the
/// background and short waits. It keeps away only from what quits the game, and stops early should the
/// game quit all the same.
ChaosRun playChaos(Driver& driver, unsigned seed, unsigned count);

}  // namespace nimbo
