#include "shell/Settings.h"

#include <gmock/gmock.h>

#include <fstream>

#include "drive/HeadlessDevice.h"
#include "shell/links/Links.h"
#include "shell/save/MainSave.h"
#include "support/Folders.h"

namespace nimbo {
namespace {

class SettingsTest : public testing::Test {
 protected:
  Settings load(const std::string& text) {
    std::ofstream(file) << text;
    return Settings::load(file);
  }

  test::TemporaryFolder folder;
  std::filesystem::path file = folder.path() / "my.toml";
};

TEST_F(SettingsTest, AFileOverridesOnlyItsOwnKeys) {
  Settings settings = load(
      "servers.levels_primary = 'https://cdn.example/l/'\nservices.push = false\nmail.copies = "
      "['a@b.example']");
  settings.useBuiltInServer("http://127.0.0.1:1/");
  EXPECT_EQ(settings.servers.levelsPrimary, "https://cdn.example/l/");
  EXPECT_EQ(settings.servers.levelsFallback, "http://127.0.0.1:1/levels/");
  EXPECT_FALSE(settings.services.push);
  EXPECT_TRUE(settings.services.adverts);
  EXPECT_THAT(settings.mail.copies, testing::ElementsAre("a@b.example"));
}

TEST_F(SettingsTest, ABadFileGivesOneLineThatNamesTheKey) {
  const std::pair<std::string, std::string> cases[] = {
      {"[services]\nadverts = 'yes'", "my.toml:2: services.adverts must be true or false"},
      {"[services]\nadvert = true", "services.advert is not a setting"},
      {"[server]", "server is not a setting"},
      {"servers = 3", "servers must be a table"},
      {"servers.offers = 'https://a.example/offers'", "servers.offers must be"},
      {"servers.levels_primary = 'file:///etc/'", "servers.levels_primary must be"},
      {"links.store = 'javascript:alert(1)'", "links.store must be"},
      {"mail.copies = 'a@b.example'", "mail.copies must be a list"},
      {"mail.copies = ['a@b.example&bcc=c@d.example']", "mail.copies must be a mail address"},
      {"\n[servers", "my.toml:2: "},
  };
  for (const auto& bad : cases) {
    EXPECT_THAT([&] { load(bad.first); },
                testing::ThrowsMessage<std::runtime_error>(
                    testing::AllOf(testing::HasSubstr(bad.second), testing::Not(testing::HasSubstr("\n")))));
  }
  EXPECT_THROW(Settings::load(folder.path() / "missing.toml"), std::runtime_error);
}

TEST_F(SettingsTest, WalkthroughLinksFollowThePatternsWhereALevelHasThem) {
  const Settings settings = load(
      "servers.walkthrough = 'https://v.example/'\n"
      "walkthrough = {level = '{folder}{level}', puzzle = 'https://w.example/{level}/{puzzle}?l={level}'}");
  HeadlessDevice device(0ms);
  Storage storage(folder.path());
  const MainSave save(storage);
  const ClassSpace classes;
  const Links links(device, settings, classes, save);
  EXPECT_EQ(links.arrWalkthroughUrl(100), "https://v.example/100");
  EXPECT_EQ(links.arrWalkthroughUrl(0), "");
  EXPECT_EQ(links.arrpuzzlevideothroughUrl(66, 3), "https://w.example/66/3?l=66");
  const std::pair<int, int> videos[] = {{1, 0},  {35, 0}, {36, 1}, {42, 2},  {43, 0},
                                        {71, 0}, {77, 1}, {95, 2}, {100, 3}, {101, 0}};
  for (const auto& [level, count] : videos) {
    for (int puzzle = 0; puzzle <= 4; ++puzzle) {
      EXPECT_EQ(links.arrpuzzlevideothroughUrl(level, puzzle).empty(), puzzle < 1 || puzzle > count) << level;
    }
  }
}

}  // namespace
}  // namespace nimbo
