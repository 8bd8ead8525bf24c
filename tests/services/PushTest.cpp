#include <gmock/gmock.h>

#include "platform/storage/Storage.h"
#include "support/Player.h"

namespace nimbo::test {
namespace {

const std::string kPushOnly = "[services]\nadverts = false\ngame_services = false\n";

/// A flag of the main save on disk; false when it was never written.
bool savedFlag(const Player& player, const std::string& key) {
  const Map saved = player.saved();
  return saved.contains(key) && saved.at(key).toBool();
}

std::string stored(const Player& player, std::string_view name) {
  return Storage(player.options.storage).read(name).value_or("");
}

TEST(Push, IsAskedAfterTheFirstRunNoticeAndAGrantRegistersAtOnce) {
  Player player(kPushOnly);
  Driver& game = player.launch();
  game.untilScreen("declaration");
  game.wait(1s);
  EXPECT_FALSE(game.shown("pushPrompt"));  // The first-run notice waits, with nothing over it.
  if (game.shown("privacy.langPop")) game.tap("privacy.langPop.cls");
  game.untilShown("pushPrompt");
  EXPECT_EQ(game.screen(), "admob");
  EXPECT_EQ(stored(player, "push-registration"), "");
  game.tap("pushPrompt.allow");
  game.wait(100ms);
  EXPECT_FALSE(game.shown("pushPrompt"));
  const std::string registration = stored(player, "push-registration");
  EXPECT_THAT(registration, testing::ContainsRegex(
                                "^token=[0-9a-f]{32}\ncategory=INVITE_CATEGORY\nchannel=test_channel\n$"));
  game.untilScreen("Title");

  // Granted: registered again at every start, with the same token, and not asked.
  player.toTitle().wait(1s);
  EXPECT_FALSE(player->shown("pushPrompt"));
  EXPECT_EQ(stored(player, "push-registration"), registration);
  EXPECT_FALSE(savedFlag(player, "isNotificationDenied"));
}

TEST(Push, ARefusalFoundAtAStartIsSavedAndThePlayerIsNeverAskedAgain) {
  Player player(kPushOnly);
  player.toTitle().untilShown("pushPrompt");
  player->tap("pushPrompt.deny");
  EXPECT_FALSE(player->shown("pushPrompt"));
  EXPECT_EQ(stored(player, "push-registration"), "");
  // The refusal reaches the save at the next start, at which it is found.
  EXPECT_FALSE(savedFlag(player, "isNotificationDenied"));
  player.toTitle().wait(1s);
  EXPECT_FALSE(player->shown("pushPrompt"));
  EXPECT_TRUE(savedFlag(player, "isNotificationDenied"));

  // Undecided again (the device forgot), but the save remembers the refusal.
  std::filesystem::remove(player.options.storage / "push-permission");
  player.toTitle().wait(1s);
  EXPECT_FALSE(player->shown("pushPrompt"));
  EXPECT_EQ(stored(player, "push-registration"), "");
}

TEST(Push, ADeviceWithoutTheServiceStartsWithoutIt) {
  Player player;  // No push.
  player.toTitle().wait(1s);
  EXPECT_FALSE(player->shown("pushPrompt"));
  EXPECT_FALSE(exists(player.options.storage / "push-permission"));
  EXPECT_FALSE(savedFlag(player, "isNotificationDenied"));
}

TEST(Push, ThePromptTakesNoBackKey) {
  Player player(kPushOnly);
  player.toTitle().untilShown("pushPrompt");
  player->back();
  EXPECT_TRUE(player->shown("pushPrompt"));
  EXPECT_FALSE(player->shown("exit_panel"));
}

}  // namespace
}  // namespace nimbo::test
