/*
 * Works out where a level's file lies and which cached files to delete. The server's version list
 * is held in memory and the recorded versions in the main save; a recorded version below the
 * listed one marks a level as outdated. It stays so until `store` has written a new download and
 * raised the record.
 */
#include "progression/levels/LevelFiles.h"

#include <limits>

#include "platform/net/RemoteXml.h"

namespace nimbo {
namespace {

constexpr int kOfflineFileCount = 1;

}  // namespace

std::string LevelFiles::name(int level) { return "Nimbo_" + std::to_string(level) + ".zip"; }

bool LevelFiles::isPackaged(int level) { return level <= kOfflineFileCount; }

std::filesystem::path LevelFiles::path(int level) const {
  return isPackaged(level) ? resources_ / name(level) : storage_.path(name(level));
}

bool LevelFiles::store(int level, std::string_view bytes) {
  if (!storage_.replace(name(level), bytes)) return false;
  // Written at once: a file cached under an old record would be deleted again at the next start.
  if (isOutdated(level)) {
    // `isOutdated` is true only for a listed level, so `at` finds its entry.
    save_.levelVersion(level).set(LevelVersionCheck_.at(level));
    save_.MainStorage();
  }
  return true;
}

void LevelFiles::DeleteFile(int level) {
  if (!isPackaged(level) && isCached(level)) storage_.remove(name(level));
}

void LevelFiles::DeleteFileCheck(int completed) {
  save_.DeleteCheckArray.append(completed);
  // The level just completed keeps its file until another is completed: after 2 and then 3, file 2
  // goes and file 3 stays.
  for (int level = 1; level <= kLevelCount; ++level) {
    if (level != completed && save_.DeleteCheckArray.contains(level)) DeleteFile(level);
  }
}

void LevelFiles::levelVersionCheckFun(HttpClient& http, const std::string& folder) {
  // The file name is appended as it is, so `folder` must end with a slash.
  listRequest_ = http.get(folder + "LevelVersionCheck.xml",
                          [this](const HttpResult& result) { LevelUpdatecheck(result.body); }, {},
                          {.maxBytes = kMaxRemoteXmlBytes});
}

void LevelFiles::LevelUpdatecheck(std::string_view xml) {
  const auto document = parseRemoteXml(xml);
  if (!document) return;
  for (int level = 1; level <= kLevelCount; ++level) {
    const std::string element = "L" + std::to_string(level);
    const double version = Value(document->document_element().child_value(element.c_str())).toNumber();
    // A NaN fails this test, and the range keeps the cast to `int` defined. A rejected entry
    // leaves any earlier listed version in place.
    if (version >= 0 && version <= std::numeric_limits<int>::max()) {
      LevelVersionCheck_[level] = static_cast<int>(version);
    }
    if (isOutdated(level)) DeleteFile(level);
  }
}

bool LevelFiles::isOutdated(int level) const {
  const auto listed = LevelVersionCheck_.find(level);
  return listed != LevelVersionCheck_.end() && save_.levelVersion(level)() < listed->second;
}

}  // namespace nimbo
