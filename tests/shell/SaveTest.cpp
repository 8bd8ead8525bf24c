/*
 * Checks what a start of the game restores from disk and what a store leaves there. Progress lives
 * in two places: a main save, and block files of ten levels each, which may overlap in the main
 * save's own copies of blocks. Most tests seed the main save, build a Start on it, change or store
 * something, and then read the raw files or build a second Start on the same storage. That second
 * Start stands for the next launch, so it sees nothing but what reached the disk.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/storage/Amf3.h"
#include "shell/save/LevelBlocks.h"
#include "support/Folders.h"

namespace nimbo {
namespace {

/// The saved state as a start of the game finds it.
struct Start {
  explicit Start(Storage& storage) : save(storage), blocks(storage, save) {
    blocks.load();
    save.load();
  }

  void store(int level, const MapRef& levelSave) {
    // storeData1 is given no level, so ssst must name it first. It decides the block file and the
    // slot that the map goes to.
    save.ssst.set(level);
    blocks.storeData1(levelSave);
  }

  // blocks is constructed with save, so save has to be declared before it.
  MainSave save;
  LevelBlocks blocks;
};

class SaveTest : public testing::Test {
 protected:
  void seed(Map keys) {
    // tcoin is the mark of a valid main save: without it a start restores none of the other keys.
    keys.insert({"tcoin", 10});
    storage.writeMap(MainSave::kFileName, makeMap(std::move(keys)));
  }
  Value onDisk(std::string_view key, std::string_view file = MainSave::kFileName) {
    const MapRef map = storage.readMap(file);
    return map ? lookup(*map, key) : Value();
  }
  static MapRef progress(int seconds) { return makeMap({{"saved", "saved"}, {"timeCount", seconds}}); }

  test::TemporaryFolder folder;
  Storage storage{folder.path()};
};

TEST_F(SaveTest, AFirstStartCreatesElevenEmptyFilesAndHasTheDefaults) {
  Start start(storage);
  int files = 0;
  // An empty file adds 1 and a filled one 100, so a total of 11 can come only from eleven empty
  // files: ten blocks for the levels 1 to 100, and the main save.
  for (const auto& file : std::filesystem::directory_iterator(folder.path()))
    files += file.file_size() == 0 ? 1 : 100;
  EXPECT_EQ(files, 11);
  EXPECT_TRUE(storage.exists("File91to100.conf"));
  EXPECT_EQ(start.save.totalCoins(), 10);
  EXPECT_EQ(start.save.field("L100"), 1);
  EXPECT_EQ(start.save.StarArray().size(), 102U);
  EXPECT_NE(start.save.arrpuzzlevideothroughEnabled[1].list(),
            start.save.arrpuzzlevideothroughEnabled[100].list());
}

TEST_F(SaveTest, RestoresByKindAndOnlyWhatIsMarkedRestored) {
  // Numbers are fitted to the kind of their field. 7.9 loses its fraction, the text "12" becomes
  // 12, and unsigned 32-bit wrapping turns -1 into 4294967295 and 4294967301, which is 2^32 + 5,
  // into 5. The large value of entry must come through unwrapped.
  seed({{"totalCoins", 7.9},
        {"LearderValue", "12"},
        {"SessionNumber", -1},
        {"ssst", 4294967301.0},
        {"L42", 3},
        {"entry", 1.5e12},
        {"NewTotalKeyCount", Value()},
        {"completed", makeMap({{"Game2", true}, {"Game31", true}, {"stray", true}})},
        {"Arr_levelReward", makeList({3})}});
  Start start(storage);
  EXPECT_EQ(start.save.field("totalCoins"), 7);
  EXPECT_EQ(start.save.field("LearderValue"), 12);
  EXPECT_EQ(start.save.SessionNumber(), 4294967295U);
  EXPECT_EQ(start.save.ssst(), 5);
  EXPECT_EQ(start.save.levelVersion(42)(), 3);
  EXPECT_EQ(start.save.entry(), 1.5e12);
  // The null in the file does not count as a value, so the default of 2 stays.
  EXPECT_EQ(start.save.NewTotalKeyCount(), 2);
  // The key "stray" names no level and is not counted. Of the two that are, only Game31 lies
  // within 31 to 70.
  EXPECT_EQ(start.save.completedCount(), 2);
  EXPECT_EQ(start.save.completedCount(31, 70), 1);
  EXPECT_TRUE(start.save.Arr_levelReward().empty());
}

TEST_F(SaveTest, AValueOfTheWrongKindLeavesTheDefault) {
  // Never loaded, so its fields still hold the defaults to compare with.
  const MainSave defaults(storage);
  const std::pair<std::string, List> cases[] = {
      {"totalCoins", {"many", "", true, std::nan(""), makeList({5}), makeMap()}},
      {"bgsoundon", {0, "", makeList()}},
      {"Language", {4, false, makeMap()}},
      {"StarArray", {3, "stars", makeMap()}},
      {"completed", {3, makeList({true})}},
      {"Object1to10", {"block", makeList()}},
  };
  for (const auto& [key, values] : cases) {
    for (const Value& value : values) {
      seed({{key, value}});
      EXPECT_EQ(Start(storage).save.field(key), defaults.field(key)) << key << " from " << value.toText();
    }
  }
}

TEST_F(SaveTest, WritesWhatWasStoredAndKeepsUnknownKeys) {
  const Value unknown = makeMap({{"list", makeList({1, "two", 0.5})}});
  seed({{"fromANewerVersion", unknown}, {"arrWaitingRemove", makeList({1})}});
  Start start(storage);
  // The file already lists 1, so this call must change nothing; the list ends as 1, 2 and not 1,
  // 1, 2.
  start.save.arrWaitingRemove.addOnce(1);
  start.save.arrWaitingRemove.addOnce(2);
  start.save.Tutvar.set(true);
  start.save.completedLevels.setUnstored(9);
  start.save.totalCoins.setUnstored(3);
  // Setting a field does not touch the disk; the value gets there with MainStorage.
  EXPECT_EQ(onDisk("Tutvar"), Value());
  start.save.MainStorage();
  EXPECT_EQ(onDisk("fromANewerVersion"), unknown);
  EXPECT_EQ(onDisk("arrWaitingRemove"), makeList({1, 2}));
  EXPECT_EQ(onDisk("Tutvar"), true);
  EXPECT_EQ(onDisk("completedLevels"), Value());
  EXPECT_EQ(onDisk("totalCoins"), 3);
}

TEST_F(SaveTest, ASaveWithoutTheMarkRestoresNothingButItsKeysAreWrittenBack) {
  // Written directly, because seed would add the tcoin mark.
  storage.writeMap(MainSave::kFileName, makeMap({{"SstarCount", 9}}));
  Start start(storage);
  EXPECT_EQ(start.save.SstarCount(), 0);
  // The start empties the unmarked file but does not treat it as damaged. SstarCount survives in
  // memory as an unrestored key, goes back to disk with MainStorage, and counts again at the next
  // start because tcoin is then beside it.
  EXPECT_EQ(storage.size(MainSave::kFileName), 0U);
  EXPECT_FALSE(storage.exists("Nimbovale.conf.damaged"));
  start.save.tcoin.set(10);
  start.save.MainStorage();
  EXPECT_EQ(Start(storage).save.SstarCount(), 9);
}

TEST_F(SaveTest, TakesOverOnlyACopyThatWouldLoadAgain) {
  seed({{"SstarCount", 9}, {"totalCoins", 4}});
  Start start(storage);
  Value tooDeep = 1;
  // Wraps the 1 in kMaxDepth lists. The map that holds the result in the last copy adds one more
  // level, which takes it past the limit.
  for (int depth = 0; depth < amf3::kMaxDepth; ++depth) tooDeep = makeList({tooDeep});
  for (const MapRef& copy :
       {MapRef(), makeMap({{"totalCoins", 50}}), makeMap({{"tcoin", 1}, {"x", tooDeep}})}) {
    EXPECT_FALSE(start.save.replaceWith(copy));
    EXPECT_EQ(onDisk("totalCoins"), 4);
  }
  EXPECT_TRUE(start.save.replaceWith(makeMap({{"tcoin", 50}, {"totalCoins", 50}})));
  // The copy has no SstarCount, so the 9 from before stays: the copy's keys are laid over the
  // save.
  EXPECT_EQ(start.save.SstarCount(), 9);
  // Read by a new start without a MainStorage in between, so replaceWith itself must have written
  // the file.
  EXPECT_EQ(Start(storage).save.totalCoins(), 50);
}

TEST_F(SaveTest, EachLevelGoesToItsOwnBlockFile) {
  Start start(storage);
  // 10 and 11 are the two sides of a block's edge: 10 still shares a file with 1, while 11 opens
  // the next.
  const std::pair<int, const char*> cases[] = {
      {1, "File1to10.conf"}, {10, "File1to10.conf"}, {11, "File11to20.conf"}, {100, "File91to100.conf"}};
  for (const auto& [level, file] : cases) start.store(level, progress(level));
  for (const int outside : {0, -3, 101}) start.store(outside, progress(1));
  start.store(25, nullptr);

  const Start next(storage);
  for (const auto& [level, file] : cases) {
    EXPECT_EQ(onDisk(slotKey(level), file), progress(level));
    EXPECT_EQ(Value(next.blocks.slot(level)), progress(level));
  }
  // Two entries, for levels 1 and 10, show that the stores for 0, -3 and 101 did not slip into the
  // first block.
  EXPECT_EQ(storage.readMap("File1to10.conf")->size(), 2U);
  EXPECT_EQ(storage.size("File21to30.conf"), 0U);
  EXPECT_TRUE(next.blocks.slot(101)->empty());
}

TEST_F(SaveTest, TheMainSaveHoldsTheLiveBlockOfALevelInProgress) {
  // Levels 5 and 95 are waiting and not completed, 15 is waiting but completed, and 25 is not
  // listed at all. Of these, the main save must take up only the first two.
  seed({{"arrWaitingRemove", makeList({5, 15, 95})}, {"completed", makeMap({{"Game15", true}})}});
  Start start(storage);
  const MapRef live = progress(1);
  start.store(5, live);
  start.store(15, progress(1));
  start.store(25, progress(1));
  start.store(95, progress(95));
  (*live)["timeCount"] = 2;
  // The stored map was changed after the store, without another one. The main save shares that map
  // and writes timeCount 2, while the block file keeps the 1 it was given.
  start.save.MainStorage();
  EXPECT_EQ(onDisk("Game5", "File1to10.conf"), progress(1));
  EXPECT_EQ(onDisk("Object91to100"), makeMap({{"Game95", progress(95)}}));
  // With its block file emptied, level 95 can come back only from the copy in the main save.
  storage.replace("File91to100.conf", "");
  const Start next(storage);
  // Where both places have the level, the main save wins: 2 over the 1 in the block file.
  EXPECT_EQ(Value(next.blocks.slot(5)), progress(2));
  EXPECT_EQ(Value(next.blocks.slot(95)), progress(95)) << "from the main save";
  EXPECT_EQ(onDisk("Object11to20"), Value()) << "completed";
  EXPECT_EQ(onDisk("Object21to30"), Value()) << "locked";
}

TEST_F(SaveTest, AStoreIsNotLostToAnOlderCopyInTheMainSave) {
  const std::pair<const char*, Value> levelFive[] = {{"completed", makeMap({{"Game5", true}})},
                                                     {"arrWaitingRemove", makeList({5})}};
  // Level 5 is tried as completed and as waiting. The seeded main save holds an older copy with
  // timeCount 1, which would win over the block file at the next start if the store left it
  // standing.
  for (const auto& [key, value] : levelFive) {
    seed({{"Object1to10", makeMap({{"Game5", progress(1)}})}, {key, value}});
    Start(storage).store(5, progress(2));  // No other write of the main save follows.
    EXPECT_EQ(Value(Start(storage).blocks.slot(5)), progress(2)) << key;
  }
}

TEST_F(SaveTest, ADamagedBlockIsKeptAndItsLevelsStartAfresh) {
  storage.replace("File11to20.conf", "\x0a\x0b\x01 cut");
  // This file reads well as a map, but its slot has the wrong kind. That costs the level its
  // progress, just as the unreadable block does.
  storage.writeMap("File1to10.conf", makeMap({{"Game1", "not a map"}}));
  const Start start(storage);
  EXPECT_TRUE(start.blocks.slot(1)->empty());
  EXPECT_TRUE(start.blocks.slot(11)->empty());
  EXPECT_EQ(storage.read("File11to20.conf.damaged"), "\x0a\x0b\x01 cut");
  EXPECT_EQ(storage.read("File11to20.conf"), "\x0a\x0b\x01 cut");
}

}  // namespace
}  // namespace nimbo
