#pragma once

#include <optional>

#include "Fuzz.h"
#include "platform/storage/Amf3.h"
#include "support/LevelBench.h"

/// What the targets that play a level share.
namespace nimbo::fuzz {

/// Random touches on the level that was handed over. A level must never throw while it is played; a touch
/// that no finger could make ends the play, but is not the level's fault.
inline void playAtRandom(test::LevelBench& bench, unsigned seed, unsigned touches) {
  try {
    bench.player().monkey(seed, touches);
  } catch (const DriveError&) {
  }
}

/// The progress that the level stored last goes through the codec, as it goes to the disk and back, and
/// the same level must take it at the next start.
inline void requireStoredProgressLoads(const Package& file, const test::LevelBench& played) {
  if (!played.host.stored) return;
  const std::optional<std::string> written = amf3::encode(played.host.stored);
  require(written.has_value(), "a level's progress can be written");
  const MapRef read = amf3::decode(*written).value_or(Value()).map();
  require(read != nullptr, "a level's progress reads back");
  test::LevelBench next;
  next.host.level = played.host.level;
  try {
    next.load(file, read);
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    require(false, "a level takes the progress that it stored");
  }
  next.level->unload();
}

}  // namespace nimbo::fuzz
