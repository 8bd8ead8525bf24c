#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bench/Figures.h"
#include "bench/ProcessFigures.h"

namespace nimbo::bench {

/// CPU use while nothing happens on one screen.
struct Rest {
  std::string where;
  double percentOfCore = 0;
  int pictures = 0;  ///< Put on screen during the rest.
};

/// What the game in its window shows in its picture log and the system says of it, in milliseconds.
struct WindowFigures {
  std::vector<double> firstPicture;  ///< From the launch, for each launch.
  std::vector<double> title;         ///< From the launch to the first picture of the title screen.
  std::vector<Rest> rests;
  std::vector<double> slideFrames;  ///< From waking to the picture, while the map's page slides.
  std::vector<double> dragFrames;   ///< The same while an item is dragged.
  std::vector<double> sceneTaps;    ///< The same for the first picture of each new scene.
  Slowest slowestSceneTap;
  double cachedLoad = 0;  ///< From the tap on the map to the first picture of the level.
  Memory inPlay;          ///< Of the game's process after it has played.
};

/// Plays the game in its window: starts it a few times, rests on the title, the map and a room, slides
/// the map's page, plays the start of level 2 with a drag of its items, and loads it again from its cache.
/// A driver beside it plays the same, to say where each touch lands and what the window must show next.
WindowFigures measureInWindow(const std::filesystem::path& build);

/// The waits that start-up is scripted to take before the title screen, in milliseconds.
double scriptedStartUp();

}  // namespace nimbo::bench
