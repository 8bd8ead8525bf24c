#pragma once

#include "shell/save/MainSave.h"

namespace nimbo {

/// The progress inside the levels, kept in ten files of ten levels each. A level writes straight into the
/// map that its block holds, and the main save may hold that same block.
class LevelBlocks {
 public:
  LevelBlocks(Storage& storage, MainSave& save) : storage_(storage), save_(save) {}

  /// Reads the files, creating those that are missing. It comes before `MainSave::load`, whose copies of
  /// blocks take precedence.
  void load();

  /// The level's `LevelSave`; a new empty map when it has none.
  MapRef slot(int level) const;

  /// Makes `levelSave` the slot of the current level and writes its block. An empty reference stores nothing.
  void storeData1(const MapRef& levelSave);
  /// Whether progress may be missing from the files: the last write of a block or of the main save failed.
  bool lastWriteFailed() const { return blockWriteFailed_ || save_.lastWriteFailed(); }

 private:
  Storage& storage_;
  MainSave& save_;
  bool blockWriteFailed_ = false;
};

}  // namespace nimbo
