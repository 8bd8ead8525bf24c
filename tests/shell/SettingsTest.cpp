/*
 * Checks how a TOML file changes the built-in settings, how a bad file is reported, and which
 * links Links then builds for levels and puzzles. Each test writes its text to a temporary file
 * and loads it, or takes the built-in settings. The link tests pass the result to Links with a
 * fresh save and compare whole addresses.
 */
#include "shell/Settings.h"

#include <gmock/gmock.h>

#include <fstream>
#include <set>

#include "drive/HeadlessDevice.h"
#include "platform/Device.h"
#include "shell/links/Links.h"
#include "shell/save/MainSave.h"
#include "support/Folders.h"

namespace nimbo {
namespace {

class SettingsTest : public testing::Test {
 protected:
  Settings load(const std::string& text) {
    // The stream is a temporary: it closes at the end of this statement, so the text is on disk
    // before load reads it. Opening it also cuts the file to nothing, which lets a test load
    // several texts in turn.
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
  // Called after the load, yet it must fill in only the addresses the file left alone: the primary
  // one stays, the fallback moves to the local server.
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
    // The message must contain the expected part and no line feed, so that it stays a single line.
    EXPECT_THAT([&] { load(bad.first); },
                testing::ThrowsMessage<std::runtime_error>(
                    testing::AllOf(testing::HasSubstr(bad.second), testing::Not(testing::HasSubstr("\n")))));
  }
  EXPECT_THROW(Settings::load(folder.path() / "missing.toml"), std::runtime_error);
}

/// The puzzle videos of a level: one on 36-40 and 76-80, two on 41-65 but 43 and on 81-95, three on
/// 66-70 and 96-100.
int puzzleVideos(int level) {
  const auto within = [level](int first, int last) { return level >= first && level <= last; };
  if (within(36, 40) || within(76, 80)) return 1;
  // Level 43 passes none of the three conditions and ends at 0.
  if ((within(41, 65) && level != 43) || within(81, 95)) return 2;
  if (within(66, 70) || within(96, 100)) return 3;
  return 0;
}

TEST_F(SettingsTest, EveryLevelHasItsWalkthroughAndExactlyItsPuzzleVideos) {
  HeadlessDevice device(0ms);
  Storage storage(folder.path());
  const MainSave save(storage);
  const ClassSpace classes;
  Settings settings = Settings::load();
  settings.useBuiltInServer("http://127.0.0.1:1/");
  const Links links(device, settings, classes, save);
  std::set<std::string> seen;
  int startingLater = 0;
  // Runs one past both ends: 0 and 101 have no walkthrough and no puzzle video, and must give
  // empty links.
  for (int level = 0; level <= 101; ++level) {
    const std::string walkthrough = links.arrWalkthroughUrl(level);
    EXPECT_EQ(walkthrough.empty(), level < 1 || level > 100) << level;
    if (!walkthrough.empty()) {
      // insert reports false for a link seen before. Walkthroughs and puzzle videos share the set,
      // so no link may serve twice across both.
      EXPECT_TRUE(isOpenableLink(walkthrough) && seen.insert(walkthrough).second) << walkthrough;
    }
    // No level has more than three puzzles, so 0 and 4 are always outside and must give an empty
    // link.
    for (int puzzle = 0; puzzle <= 4; ++puzzle) {
      const std::string video = links.arrpuzzlevideothroughUrl(level, puzzle);
      ASSERT_EQ(video.empty(), puzzle < 1 || puzzle > puzzleVideos(level)) << level << "." << puzzle;
      if (video.empty()) continue;
      EXPECT_TRUE(isOpenableLink(video) && seen.insert(video).second) << video;
      // The dot after the number matters: without it, a link for level 68 would also pass as one
      // for level 6.
      EXPECT_THAT(video,
                  testing::StartsWith("http://127.0.0.1:1/walkthrough/" + std::to_string(level) + "."));
      startingLater += video.find("?t=") != std::string::npos ? 1 : 0;
    }
  }
  EXPECT_EQ(startingLater, 10);
  EXPECT_EQ(links.arrpuzzlevideothroughUrl(68, 3), "http://127.0.0.1:1/walkthrough/68.html?t=210#puzzle-3");
}

TEST_F(SettingsTest, AFileMayReplaceThePatternsAndTheSingleLinks) {
  const Settings settings = load(
      "servers.walkthrough = 'https://v.example/'\n"
      "[walkthrough]\nlevel = '{folder}{level}'\npuzzle = 'https://w.example/{level}/{puzzle}?l={level}'\n"
      "links = {'5' = 'https://v.example/watch?v=Qx5', '96.3' = '{folder}p?v=z&t=12'}");
  HeadlessDevice device(0ms);
  Storage storage(folder.path());
  const MainSave save(storage);
  const ClassSpace classes;
  const Links links(device, settings, classes, save);
  EXPECT_EQ(links.arrWalkthroughUrl(100), "https://v.example/100");
  EXPECT_EQ(links.arrWalkthroughUrl(5), "https://v.example/watch?v=Qx5");
  EXPECT_EQ(links.arrpuzzlevideothroughUrl(66, 3), "https://w.example/66/3?l=66");
  EXPECT_EQ(links.arrpuzzlevideothroughUrl(96, 3), "https://v.example/p?v=z&t=12");
  // The built-in settings give 68.3 a link that starts at t=210. The file's table has no such
  // entry, so the pattern applies.
  EXPECT_EQ(links.arrpuzzlevideothroughUrl(68, 3), "https://w.example/68/3?l=68")
      << "the table is replaced whole";

  // A name must be a level, or a level and one of its puzzles, in plain form. Level 43 has no
  // puzzle video and 36 has just one, puzzles count from 1, and "05" has a leading zero.
  for (const std::string name : {"43.1", "101", "0", "7.0", "36.2", "05", "x", "", "40.1.1"}) {
    EXPECT_THAT([&] { load("walkthrough.links = {'" + name + "' = 'https://v.example/'}"); },
                testing::ThrowsMessage<std::runtime_error>(
                    testing::HasSubstr("walkthrough.links.\"" + name + "\" must be a level number")));
  }
  EXPECT_THAT([] { Settings::load(); }, testing::Not(testing::Throws<std::exception>()));
  // 40.1 is a valid name, as level 40 has one puzzle video, so here the complaint must be about
  // the link.
  EXPECT_THAT([&] { load("walkthrough.links = {'40.1' = 'ftp://v.example/'}"); },
              testing::ThrowsMessage<std::runtime_error>(
                  testing::HasSubstr("walkthrough.links.\"40.1\" must be a link")));
}

}  // namespace
}  // namespace nimbo
