#include "shell/save/LevelBlocks.h"

namespace nimbo {
namespace {

std::string fileName(int level) { return "File" + blockRange(level) + ".conf"; }

bool hasBlock(int level) { return level >= 1 && level <= kLevelCount; }

}  // namespace

void LevelBlocks::load() {
  for (int level = 1; level <= kLevelCount; level += kLevelsPerBlock) {
    // The main save may come to hold a copy of the block, one level deeper than in its own file: a block
    // that would not fit there would stop every later write of the main save.
    if (MapRef block = storage_.readMap(fileName(level), amf3::kMaxDepth - 1)) {
      save_.block(level).setUnstored(std::move(block));
    }
    if (!storage_.exists(fileName(level))) storage_.replace(fileName(level), "");
  }
}

MapRef LevelBlocks::slot(int level) const {
  const MapRef levelSave = hasBlock(level) ? save_.block(level)[slotKey(level)].map() : nullptr;
  return levelSave ? levelSave : makeMap();
}

void LevelBlocks::storeData1(const MapRef& levelSave) {
  const int level = save_.ssst();
  if (!levelSave || !hasBlock(level)) return;
  SavedMap& block = save_.block(level);
  block()->insert_or_assign(slotKey(level), levelSave);
  blockWriteFailed_ = !storage_.writeMap(fileName(level), block());

  // A copy in the main save wins at the next start, so it must never be older than the block's file.
  const bool inProgress = save_.arrWaitingRemove.contains(level) && !save_.isCompleted(level);
  if (inProgress || block.isStored()) {
    block.store();
    save_.MainStorage();
  }
}

}  // namespace nimbo
