#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bench/Figures.h"
#include "bench/ProcessFigures.h"

namespace nimbo::bench {

/// What the scripted driver measures over all levels, in this process, with no window: the game's own
/// work in real time, while its clock skips the waits between frames and timers.
struct EveryLevelFigures {
  int levels = 0;
  /// For each touch after which the level showed another scene before any game time passed: from the
  /// finger leaving the glass to the end of the first picture of the new scene.
  Timings sceneTaps;
  Slowest slowestSceneTap;
  /// Scene changes that came by a timer after a touch; their wait is the game's, not its work.
  int laterSceneChanges = 0;
  /// For each cached level: from the tap on its button on the map to the end of its first picture.
  Timings cachedLoads;
  Memory afterTen;
  Memory afterAll;
  /// The main save's bytes as the game wrote them after every level had been played.
  std::string mainSave;
};

/// Plays every level, one after another from the map, to its end by touches, drawing a picture at every
/// frame as a window does; then loads each downloaded level once more from its cached copy.
EveryLevelFigures playEveryLevel(const std::filesystem::path& build);

}  // namespace nimbo::bench
