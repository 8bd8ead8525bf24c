/*
 * Checks the built site: each playable level needs a walkthrough page and one per language, with
 * more than ten pictures that exist as files. The playable levels are gathered first, then their
 * pages are read as plain text and searched for picture links and puzzle anchors.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "platform/text/Languages.h"
#include "shell/links/Links.h"
#include "support/Folders.h"

namespace nimbo::test {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return (std::ostringstream() << stream.rdbuf()).str();
}

TEST(WalkthroughPages, EveryPlayableLevelHasOneInEveryLanguageWithAPictureForEachStep) {
  const fs::path site = buildFolder() / "site";
  // Level 1 counts without a look at the folder; levels 2 to 100 count if their package lies in
  // the site.
  std::vector<int> levels{1};
  for (int level = 2; level <= 100; ++level) {
    if (fs::exists(site / "levels" / ("Nimbo_" + std::to_string(level) + ".zip"))) levels.push_back(level);
  }
  // The group leaves out the leading ../ because language pages lie one folder deeper:
  // ../12/3.webp is looked up as walkthrough/12/3.webp.
  const std::regex picture(R"re(<img src="\.\./([0-9]+/[0-9]+\.webp)")re");
  for (const int level : levels) {
    const std::string page = std::to_string(level) + ".html";
    ASSERT_TRUE(fs::exists(site / "walkthrough" / page)) << page;
    for (const Language& language : kLanguages) {
      const std::string steps = contentOf(site / "walkthrough" / std::string(language.code) / page);
      int pictures = 0;
      for (auto found = std::sregex_iterator(steps.begin(), steps.end(), picture);
           found != std::sregex_iterator(); ++found) {
        EXPECT_TRUE(fs::exists(site / "walkthrough" / (*found)[1].str())) << (*found)[1];
        ++pictures;
      }
      EXPECT_GT(pictures, 10) << language.code << '/' << page;
    }
    // Each puzzle video of the level opens on its own puzzle.
    const std::string english = contentOf(site / "walkthrough/en" / page);
    // Anchors count from 1, and a level with no puzzle videos skips the loop.
    for (int puzzle = 1; puzzle <= Links::puzzleVideoCount(level); ++puzzle) {
      EXPECT_NE(english.find("id=\"puzzle-" + std::to_string(puzzle) + "\""), std::string::npos)
          << "level " << level << " has no puzzle " << puzzle;
    }
  }
}

}  // namespace
}  // namespace nimbo::test
