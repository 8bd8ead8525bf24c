#pragma once

#include <string>

namespace nimbo::bench {

/// Median times in milliseconds of writing one main save, over many rounds.
struct SaveWriteFigures {
  double game = 0;  ///< The game's own write: encoding, comparing with the file, replacing it safely.
  double bare = 0;  ///< Writing the same bytes to a draft, syncing it and renaming it over the file.
  double bareAndFolder = 0;  ///< The same, and then syncing the folder, which makes the rename lasting.
  int rounds = 0;
  std::size_t bytes = 0;
};

/// Takes the main save that the game wrote, changes one field in each round as a change in play does,
/// and times the writes of it in turn, each in a folder of its own.
SaveWriteFigures timeSaveWrites(const std::string& mainSave);

}  // namespace nimbo::bench
