/*
 * Times the game's own write of a save against plain writes of the same content, so that the cost
 * the game adds can be told from the cost of the disk. One decoded map is changed in place in each
 * round and then goes through all three ways in turn, which spreads slow spells of the disk over
 * them. The files lie in a temporary folder named after this process, and the medians are
 * returned.
 */
#include "bench/SaveWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "bench/Figures.h"
#include "platform/storage/Amf3.h"
#include "platform/storage/Storage.h"
#include "shell/save/MainSave.h"

namespace nimbo::bench {
namespace {

constexpr int kRounds = 41;

// Opened for reading only, because a folder cannot be opened for writing and this has to serve for
// both.
void sync(const std::filesystem::path& fileOrFolder) {
  const int handle = ::open(fileOrFolder.c_str(), O_RDONLY);
  if (handle < 0 || ::fsync(handle) != 0 || ::close(handle) != 0) {
    throw std::runtime_error("cannot sync " + fileOrFolder.string());
  }
}

void writeBare(const std::filesystem::path& file, const std::string& bytes) {
  const std::string draft = file.string() + ".new";
  const int handle = ::open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The order matters: the draft is synced before the rename, so the name does not come to stand
  // for content that is still unwritten. A short write counts as a failure.
  if (handle < 0 || ::write(handle, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
      ::fsync(handle) != 0 || ::close(handle) != 0 || std::rename(draft.c_str(), file.c_str()) != 0) {
    throw std::runtime_error("cannot write " + draft);
  }
}

/// Adds the time that an action takes.
template <typename Action>
void timeInto(std::vector<double>& times, const Action& action) {
  const Clock::time_point start = Clock::now();
  action();
  times.push_back(millisecondsOf(Clock::now() - start));
}

}  // namespace

SaveWriteFigures timeSaveWrites(const std::string& mainSave) {
  const std::optional<Value> decoded = amf3::decode(mainSave);
  const MapRef save = decoded ? decoded->map() : nullptr;
  if (!save) throw std::runtime_error("the main save cannot be read");
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("nimbovale-bench-save-" + std::to_string(getpid()));
  // With a folder for each way, every write replaces the file that the same way left in the round
  // before.
  const std::filesystem::path ofGame = folder / "game";
  const std::filesystem::path ofBare = folder / "bare";
  const std::filesystem::path ofBareAndFolder = folder / "folder";
  for (const auto& each : {ofGame, ofBare, ofBareAndFolder}) std::filesystem::create_directories(each);
  Storage storage(ofGame);
  std::vector<double> game;
  std::vector<double> bare;
  std::vector<double> bareAndFolder;
  std::size_t size = 0;
  for (int round = 0; round < kRounds; ++round) {
    // A change in play comes before each write: here the coins are another number each time.
    (*save)["tcoin"] = Value(round);
    // Encoded outside the timed actions, so the bare writes are charged for the disk work alone,
    // while the game's write is handed the map itself.
    const std::string bytes = amf3::encode(save).value_or("");
    size = bytes.size();
    timeInto(game, [&] {
      if (!storage.writeMap(MainSave::kFileName, save)) throw std::runtime_error("the game's write failed");
    });
    timeInto(bare, [&] { writeBare(ofBare / MainSave::kFileName, bytes); });
    timeInto(bareAndFolder, [&] {
      writeBare(ofBareAndFolder / MainSave::kFileName, bytes);
      sync(ofBareAndFolder);
    });
  }
  std::filesystem::remove_all(folder);
  // The percentiles can be dereferenced because each list holds one sample per round and there is
  // at least one round.
  return {.game = *percentile(game, 0.5),
          .bare = *percentile(bare, 0.5),
          .bareAndFolder = *percentile(bareAndFolder, 0.5),
          .rounds = kRounds,
          .bytes = size};
}

}  // namespace nimbo::bench
