/*
 * Names the save keys of levels and blocks, and builds the per-level fields and list defaults.
 */
#include "shell/save/SavedFields.h"

namespace nimbo {

std::string slotKey(int level) { return "Game" + std::to_string(level); }

std::string blockRange(int level) {
  // Integer division finds the levels before the block: level 37 gives 36 / 10 * 10 = 30, hence
  // "31to40".
  const int before = (level - 1) / kLevelsPerBlock * kLevelsPerBlock;
  return std::to_string(before + 1) + "to" + std::to_string(before + kLevelsPerBlock);
}

SavedFields::SavedFields() {
  for (int level = 1; level <= kLevelCount; ++level) {
    // Growing a deque at its end leaves its elements in place, which keeps the registered field
    // addresses valid.
    levelVersions_.emplace_back(*this, "L" + std::to_string(level), 1);
    if (level % kLevelsPerBlock == 0) blocks_.emplace_back(*this, "Object" + blockRange(level));
  }
}

Map& SavedFields::data() {
  Value& data = (*sharedobj3())["data"];
  if (!data.map()) data = makeMap();
  return *data.map();
}

int SavedFields::completedCount(int first, int last) const {
  int count = 0;
  for (int level = first; level <= last; ++level) count += isCompleted(level) ? 1 : 0;
  return count;
}

List SavedFields::zeroPerLevel() {
  // Entry 0 is a filler, so that a level number serves directly as index.
  List list(kLevelCount + 2, 0);
  list.front() = "";
  return list;
}

List SavedFields::noPuzzleVideos() {
  constexpr std::size_t kEntriesPerLevel = 6;
  List list{""};
  while (list.size() <= kLevelCount) list.emplace_back(makeList(List(kEntriesPerLevel, "")));
  return list;
}

}  // namespace nimbo
