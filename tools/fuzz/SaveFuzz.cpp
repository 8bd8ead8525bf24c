// The saved game as a start of the game finds it: the bytes are the AMF 3 codec's input, then the main save
// and a level block, restored, changed by a level and written again. Level 2 is then played from the
// progress that they hold.

#include "LevelPlay.h"
#include "platform/storage/Amf3.h"
#include "shell/save/LevelBlocks.h"

namespace nimbo {
namespace {

constexpr int kPlayedLevel = 2;
constexpr unsigned kTouches = 30;

/// Whatever the codec reads, it writes again, and writing what it then reads gives the same bytes.
void checkCodec(std::string_view bytes) {
  const std::optional<Value> value = amf3::decode(bytes);
  if (!value) return;
  const std::optional<std::string> written = amf3::encode(*value);
  fuzz::require(written.has_value(), "a value that was read can be written");
  const std::optional<Value> reread = amf3::decode(*written);
  fuzz::require(reread.has_value(), "what was written can be read");
  fuzz::require(amf3::encode(*reread) == written, "what was written reads back as the same value");
}

/// The saved state as a start of the game finds it.
struct Start {
  explicit Start(Storage& storage) : save(storage), blocks(storage, save) {
    blocks.load();
    save.load();
  }

  MainSave save;
  LevelBlocks blocks;
};

/// A level may refuse the progress that it is handed, as it may refuse its file; once it has taken it, it
/// must never throw, and must take what it stores again.
void checkLevelProgress(const MapRef& slot) {
  static const Package file = Package::fromFile(test::sourceFolder() / "tests/data/fuzz/level/level-2.zip");
  test::LevelBench bench;
  bench.host.level = kPlayedLevel;
  try {
    bench.load(file, slot);
  } catch (const std::exception&) {
    return;
  }
  fuzz::playAtRandom(bench, static_cast<unsigned>(slot->size()), kTouches);
  bench.level->unload();
  fuzz::requireStoredProgressLoads(file, bench);
}

void checkStart(std::string_view bytes) {
  Storage& storage = fuzz::storageWithSave(bytes);
  Start start(storage);
  MainSave& save = start.save;
  for (int level = 1; level <= kLevelCount; ++level) {
    fuzz::require(start.blocks.slot(level) != nullptr, "every level has a save");
    save.levelVersion(level)();
    save.arrWaitingRemove.contains(level);
  }
  fuzz::require(save.completedCount() <= kLevelCount, "no more levels are completed than there are");
  checkLevelProgress(start.blocks.slot(kPlayedLevel));

  // The level last played records its progress, and so does the main save.
  start.blocks.storeData1(start.blocks.slot(save.ssst()));
  save.totalCoins.add(1);
  save.MainStorage();
  const std::optional<std::string> written = amf3::encode(save.sharedobj3());
  fuzz::require(written.has_value(), "the save can be written");

  const Start next(storage);
  fuzz::require(amf3::encode(next.save.sharedobj3()) == written, "the next start reads what was written");
  // Only a save that has the copy of the coins is valid, and restored.
  if (save.tcoin.isStored())
    fuzz::require(next.save.totalCoins() == save.totalCoins(), "the coins are restored");
}

}  // namespace
}  // namespace nimbo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace nimbo;
  checkCodec(fuzz::bytesOf(data, size));
  checkStart(fuzz::bytesOf(data, size));
  return 0;
}
