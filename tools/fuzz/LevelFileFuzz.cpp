// A level file as it is downloaded: read and checked as the game's loader does, made into a level and
// handed over, then played by random touches and drawn, and started again from the progress that it stored.
// A file may be refused while it loads; once handed over, the level must never throw.

#include "LevelPlay.h"
#include "PackageMutator.h"
#include "level/LevelFactory.h"
#include "level/scripted/LevelData.h"
#include "platform/display/Renderer.h"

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
  std::optional<Package> file;
  try {
    file = Package::fromBytes(fuzz::bytesOf(data, size));
    bench.host.level = levelNumber(*file);
    bench.load(*file);
  } catch (const std::exception&) {
    return 0;  // The loader offers a retry.
  }
  fuzz::playAtRandom(bench, static_cast<unsigned>(size), kTouches);
  Renderer(bench.stage).draw();
  bench.level->unload();
  fuzz::requireStoredProgressLoads(*file, bench);
  return 0;
}
