#include <gtest/gtest.h>

#include "level/LevelContract.h"
#include "platform/storage/Json.h"
#include "shell/save/MainSave.h"
#include "support/FailingFiles.h"
#include "support/Player.h"

namespace nimbo::test {
namespace {

/// A player who has been to the title screen before and has done the tutorial.
class SaveFaults : public testing::Test {
 protected:
  SaveFaults() {
    player.seed({{"Tutvar", true}});
    std::filesystem::copy(player.options.storage, seed.path() / "storage");
  }

  void backToSeed() {
    std::filesystem::remove_all(player.options.storage);
    std::filesystem::copy(seed.path() / "storage", player.options.storage);
  }

  /// From the title screen past the story into the first room of level 1.
  void enterLevel1() {
    player.startLevel(1);
    while (player->shown("skipbtn")) player->tap("skipbtn");
  }

  /// Through the settings into level 1, a pause in it, and out of it again, on `files`.
  void play(std::shared_ptr<FailingFiles> files) {
    player.options.files = std::move(files);
    player.toTitle();
    player->tap("setting_mc");
    player->tap("bgsnd_btn");
    player->tap("settingPanels.close_btn");
    enterLevel1();
    player->monkey(3, 15);
    player->background();
    player->foreground();
    player->tap("popupMc.continu");
    player->back();
    player->tap("exit_panel.exit_btn");
    player->untilScreen("Title");
  }

  /// Starts again on the machine's own files, as far as the save has been read, and no further.
  Driver& startAgain() {
    player.options.files = nullptr;
    Driver& game = player.launch();
    game.untilScreen("declaration");
    return game;
  }

  /// Where the back key's panel stands inside a level.
  std::string exitQuestion() {
    player->back();
    std::string question = player->text("exit_panel.txt");
    player->tap("exit_panel.enter_inside");
    return question;
  }

  TemporaryFolder seed;
  Player player;
};

/// The content of each save file in the folder, by name.
std::map<std::string, std::string> saveFiles(const std::filesystem::path& storage) {
  std::map<std::string, std::string> files;
  Storage folder(storage);
  for (const auto& entry : std::filesystem::directory_iterator(storage)) {
    const std::string name = entry.path().filename();
    if (name.ends_with(".conf")) files[name] = folder.read(name).value_or("unreadable");
  }
  return files;
}

// The power fails at each step of the files in turn, every later step failing too. Each save file must then
// hold what it held before the play or what the play wrote into it at some point, and the next start must
// find the player's save, not a first run.
TEST_F(SaveFaults, APowerCutAtAnyStepLeavesEachFileAsItWasOrAsItWasWritten) {
  const std::map<std::string, std::string> before = saveFiles(player.options.storage);
  const auto untouched = std::make_shared<FailingFiles>(FailingFiles::kNever, true);
  play(untouched);
  const int steps = static_cast<int>(untouched->steps.size());
  ASSERT_GT(untouched->placed[std::string(MainSave::kFileName)].size(), 5U);

  for (int step = 0; step < steps; ++step) {
    SCOPED_TRACE(testing::Message() << "power cut at step " << step << ", " << untouched->steps[step]);
    backToSeed();
    try {
      play(std::make_shared<FailingFiles>(step, true));
    } catch (const std::exception&) {
      // A start that cannot read its save ends, and so may the play once nothing can be written.
    }
    for (const auto& [name, content] : saveFiles(player.options.storage)) {
      std::vector<std::string> versions = untouched->placed[name];
      if (before.contains(name)) versions.push_back(before.at(name));
      EXPECT_NE(std::find(versions.begin(), versions.end(), content), versions.end()) << name;
    }
    Driver& game = startAgain();
    EXPECT_EQ(game.field("ReadPrivacy"), true);
    EXPECT_EQ(game.field("Tutvar"), true);
  }
}

// While the disk is full, the level's steps cannot be saved: the game goes on, does not say that they are
// saved, and saves them once there is room again, up to the pause that stores the whole level.
TEST_F(SaveFaults, WhileTheDiskIsFullTheGameGoesOnWithoutSayingItSaved) {
  const auto files = std::make_shared<FailingFiles>(FailingFiles::kNever, false);
  player.options.files = files;
  player.toTitle();
  enterLevel1();
  player->monkey(1, 10);
  const std::string saved = exitQuestion();
  EXPECT_EQ(saved, "Leave this level?\nYour progress is saved.");

  files->full = true;
  player->monkey(2, 20);
  ASSERT_GT(files->failures, 0) << "the play wrote nothing";
  EXPECT_EQ(exitQuestion(), "Leave this level?\nYour last steps could not be saved.");
  EXPECT_EQ(exitQuestion(), "Leave this level?\nYour last steps could not be saved.") << "and stays so";

  files->full = false;
  player->monkey(3, 20);
  EXPECT_EQ(exitQuestion(), saved);
  player->background();
  const MapRef block = Storage(player.options.storage).readMap("File1to10.conf");
  ASSERT_TRUE(block);
  const Value onDisk = lookup(*block, "Game1"), inGame = player->game().level()->data();
  EXPECT_TRUE(onDisk == inGame) << toJson(onDisk) << "\n" << toJson(inGame);
}

}  // namespace
}  // namespace nimbo::test
