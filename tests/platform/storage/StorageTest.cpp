/*
 * Runs the storage on a temporary folder and makes its file operations fail one by one, to show
 * that a save is never left half written. FailingFiles fails the step of a given number, counted
 * from 0, and with a power cut all later ones too. The plain storage of the fixture then looks at
 * what is really on disk.
 */
#include "platform/storage/Storage.h"

#include <gtest/gtest.h>

#include "platform/storage/StorageLock.h"
#include "support/FailingFiles.h"
#include "support/Folders.h"

namespace nimbo {
namespace {

using test::FailingFiles;

class StorageTest : public testing::Test {
 protected:
  // Declared before the storage, which needs its path and must be gone before the folder is.
  test::TemporaryFolder folder;
  Storage storage{folder.path()};
};

TEST_F(StorageTest, SyncsBeforeItRenamesAndSkipsAWriteThatChangesNothing) {
  FailingFiles files(FailingFiles::kNever, false);
  Storage watched(folder.path(), files);
  EXPECT_TRUE(watched.replace("save", "content"));
  EXPECT_TRUE(watched.replace("save", "content"));
  // The first call takes five steps. The second only reads, finds the same content and stops.
  EXPECT_EQ(files.steps, (std::vector<std::string>{"read", "write", "sync", "rename", "sync", "read"}));
  // The new content is the beginning of the old, so a comparison that stopped at its end would
  // wrongly skip this write.
  EXPECT_TRUE(watched.replace("save", "con"));
  EXPECT_EQ(storage.read("save"), "con");
}

TEST_F(StorageTest, WhicheverStepFailsTheFileIsWhollyOldOrWhollyNew) {
  for (const bool powerCut : {false, true}) {
    // Steps 0 to 4 are read, write, sync, rename and sync. Step 5 is past the end, so nothing
    // fails.
    for (int step = 0; step <= 5; ++step) {
      SCOPED_TRACE(testing::Message() << "step " << step << (powerCut ? " and all after it" : ""));
      ASSERT_TRUE(storage.replace("save", "the old content"));
      FailingFiles files(step, powerCut);
      const bool replaced = Storage(folder.path(), files).replace("save", "the new content");
      EXPECT_EQ(storage.read("save"), replaced ? "the new content" : "the old content");
      // The rename at step 3 decides. If only the sync after it fails, the new content is already
      // in place and the call reports success. A failed read at step 0 merely prevents the
      // comparison, so the write goes ahead unless the power is gone.
      EXPECT_EQ(replaced, step > 3 || (step == 0 && !powerCut));
      // After a single failure the draft is cleared away; after a power cut it may remain.
      EXPECT_TRUE(powerCut || !storage.exists("save.new"));
    }
  }
}

TEST_F(StorageTest, KeepsAnUnreadableFileWhicheverStepFails) {
  for (int step = 0; step <= 6; ++step) {
    // Removes the copy of the round before, so each round has to make its own.
    storage.remove("save.damaged");
    storage.replace("save", "not a map");
    FailingFiles files(step, false);
    EXPECT_FALSE(Storage(folder.path(), files).readMap("save"));
    EXPECT_EQ(storage.read("save.damaged"), "not a map") << "step " << step;
  }
}

TEST_F(StorageTest, AFileThatCannotBeReadTwiceIsLeftAsItIs) {
  storage.writeMap("save", makeMap({{"coins", 7}}));
  const std::optional<std::string> bytes = storage.read("save");
  // Only the first read fails, and a second attempt gets the map.
  FailingFiles once(0, false);
  EXPECT_EQ(Value(Storage(folder.path(), once).readMap("save")), makeMap({{"coins", 7}}));
  FailingFiles always(0, true);
  // Throws instead of returning nothing, because nothing would look like a player without a save.
  // The file is neither moved nor changed.
  EXPECT_THROW(Storage(folder.path(), always).readMap("save"), std::runtime_error);
  EXPECT_EQ(storage.read("save"), bytes);
  EXPECT_FALSE(storage.exists("save.damaged"));
}

TEST_F(StorageTest, RemovesTheDraftsThatACutOffReplaceLeftAndNothingElse) {
  // Step 3 is the rename, so the draft is complete on disk but never takes its final name, and
  // with the power gone it is not removed either.
  FailingFiles powerCut(3, true);
  EXPECT_FALSE(Storage(folder.path(), powerCut).replace("Nimbo_5.zip", "half a level"));
  ASSERT_TRUE(storage.exists("Nimbo_5.zip.new"));
  storage.replace("save", "kept");
  // Contains .new but does not end in it, so it is no draft.
  storage.replace("notes.newer", "kept too");
  storage.removeDrafts();
  EXPECT_FALSE(storage.exists("Nimbo_5.zip.new"));
  EXPECT_EQ(storage.read("save"), "kept");
  EXPECT_EQ(storage.read("notes.newer"), "kept too");
}

TEST_F(StorageTest, OnlyOneHolderOfTheLockAtATime) {
  // None of these folders exist, so the lock has to create them.
  const auto inner = folder.path() / "not/there/yet";
  {
    const StorageLock first(inner);
    EXPECT_THROW(StorageLock{inner}, std::runtime_error);
  }
  // The first lock ended with its block, so the folder is free again.
  EXPECT_NO_THROW(StorageLock{inner});
  storage.replace("file", "");
  EXPECT_THROW(StorageLock{storage.path("file")}, std::runtime_error);
}

}  // namespace
}  // namespace nimbo
