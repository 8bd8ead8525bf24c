// A level file as it is downloaded: read and checked as the game's loader does, made into a level and
// handed over, then played by random touches and drawn. A file may be refused while it loads; once handed
// over, the level must never throw.

#include "Fuzz.h"
#include "PackageMutator.h"
#include "level/LevelFactory.h"
#include "level/scripted/LevelData.h"
#include "platform/display/Renderer.h"
#include "support/LevelBench.h"

namespace nimbo {
namespace {

constexpr unsigned kTouches = 100;

/// The level that a file is loaded as: the one its data names, else level 1, whose rules are code. A file
/// whose data cannot be read is tried as level 2, which refuses it as any other number would.
int levelNumber(const Package& package) {
  const auto data = package.data.find("level");
  if (data == package.data.end()) return 1;
  try {
    return scripted::LevelData::fromJson(data->second).level;
  } catch (const PackageError&) {
    return 2;
  }
}

}  // namespace
}  // namespace nimbo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace nimbo;
  test::LevelBench bench;
  try {
    const Package file = Package::fromBytes(fuzz::bytesOf(data, size));
    bench.host.level = levelNumber(file);
    bench.load(file);
  } catch (const std::exception&) {
    return 0;  // The loader offers a retry.
  }
  try {
    bench.player().monkey(static_cast<unsigned>(size), kTouches);
  } catch (const DriveError&) {
    // A touch that no finger could make: the level is not at fault.
  }
  Renderer(bench.stage).draw();
  bench.level->unload();
  return 0;
}
