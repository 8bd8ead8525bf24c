// An XML file as the servers send it, read as each kind that the game fetches: the version list of the
// levels (which deletes outdated cached files), the campaign file and the offers file.

#include "Fuzz.h"
#include "progression/levels/LevelFiles.h"
#include "services/promotion/CampaignFile.h"
#include "services/update/UpdateNotice.h"

namespace nimbo {
namespace {

constexpr std::string_view kRunningVersion = "1.0";
constexpr std::string_view kCachedFile = "cached level";

void checkVersionList(std::string_view xml) {
  Storage& storage = fuzz::emptyStorage();
  MainSave save(storage);
  LevelFiles files({}, storage, save);
  for (int level = 2; level <= kLevelCount; ++level) storage.replace(LevelFiles::name(level), kCachedFile);
  files.LevelUpdatecheck(xml);
  // A download after the list records the listed version of its level, so the list keeps it.
  fuzz::require(files.store(kLevelCount, kCachedFile), "a download is cached");
  files.LevelUpdatecheck(xml);
  fuzz::require(files.isCached(kLevelCount), "a file cached after the list is up to date");
}

}  // namespace
}  // namespace nimbo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace nimbo;
  const std::string_view xml = fuzz::bytesOf(data, size);
  checkVersionList(xml);
  readCampaignFile(xml);
  if (const std::optional<std::string> version = publishedVersion(xml))
    isNewerVersion(*version, kRunningVersion);
  return 0;
}
