#pragma once

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "drive/Finger.h"
#include "level/LevelContract.h"

namespace nimbo {

struct Playthrough {
  int touches = 0;
  std::vector<std::string> scenes;  ///< Each once, in the order of their first visits.
};

/// Plays a loaded level with a finger: well, by the level's own knowledge of the way, or at random.
/// Throws `DriveError` when the level asks for a touch that a player could not make, on something
/// smaller than a fingertip, or gets nowhere.
class LevelPlayer {
 public:
  /// `wait` lets game time pass.
  LevelPlayer(Stage& stage, Level& level, std::function<void(Millis)> wait);

  /// Plays to the scene "cong", closing whatever the host has put in the way.
  Playthrough solve();
  /// Plays until `done` holds; it is asked between moves.
  Playthrough playUntil(const std::function<bool()>& done);
  /// Random touches, drags and short waits, but none that would leave the level or open a host panel.
  void monkey(unsigned seed, unsigned count);

  Finger& finger() { return finger_; }

 private:
  bool closeHostPanel();
  bool perform(const Move& move);
  /// Throws when a clip is narrower or lower than a fingertip.
  void expectFingerSized(const std::string& path) const;
  Point randomPoint(std::mt19937& random) const;
  bool mayTouch(Point point) const;

  Stage& stage_;
  Level& level_;
  std::function<void(Millis)> wait_;
  Finger finger_;
};

}  // namespace nimbo
