/*
 * Compiles small levels, written as TOML text in the tests, and checks the packages that come out
 * or the refusal that is thrown. A compiled level is judged by its rules: the tests read them back
 * from the package's data, let the solver find a way through and compare the keys of its steps.
 * Faulty sources are made by changing one good level in a single place, and the expected message
 * names the file, the line and the cause. The last test writes short levels to a temporary folder
 * and checks them as a series.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "level/scripted/ScriptedRules.h"
#include "pack/Build.h"
#include "pack/ContentError.h"
#include "pack/levels/LevelCompiler.h"
#include "support/Folders.h"

namespace nimbo::pack {
namespace {

using testing::HasSubstr;

// The project's own content, loaded on the first call and then shared by the tests of this file,
// which must not depend on changing it.
const Content& projectContent() {
  static const Content content(test::sourceFolder() / "content", defaultCacheFolder(test::buildFolder()));
  return content;
}

/// A small level: the fish in the cushion feeds the cat, who sits on the page. Its texts are those of
/// level 3, so that they have their translations.
const std::string kLevel = R"(level = 9
objective = "Find the page of Grandpa's notebook in Mr Pip's toy shop."
goal = "Grandpa's page"
ending = ["Another bell, and more rain. Page by page, his notes will lead me to him."]
final = "Two pages found! The map is growing."

[[room]]
name = "shop"
setting = "toy-shop"

[[item]]
name = "fish"

[[item]]
name = "notebook-page"
goal = true

[[prop]]
name = "cushion"
art = "cushion"
room = "shop"
at = [430, 600]
tap = true
holds = ["fish"]

[[prop]]
name = "cat"
art = "cat"
room = "shop"
at = [920, 640]
use = "fish"
holds = ["notebook-page"]
)";

// Changes the first occurrence of `from` only, so `from` must be long enough to single out its
// place. If it does not occur, the expectation names it and `replace` then throws
// std::out_of_range, which ends the test.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

// The source comes as text; "levels/9.toml" is only the name under which faults report it. The
// scenes are the project's own.
CompiledLevel compile(const std::string& source) {
  return compileLevel(projectContent(), source, "levels/9.toml",
                      {readXml(test::sourceFolder() / "content/levels/scenes.xml")});
}

// The expected keys follow the story of the level: open the cushion, take the fish, give it to the
// cat, take the page. Items count in the order of the source, so the fish is item 1 and the page
// item 2.
TEST(LevelCompiler, WritesTheRulesAndPicturesOfALevelThatCanBeFinished) {
  const CompiledLevel level = compile(kLevel);
  EXPECT_EQ(level.number, 9);
  EXPECT_EQ(level.version, 1);
  for (const char* name : {"LevelRoot", "itemIcons", "itemPictures"})
    EXPECT_TRUE(level.package.classes.contains(name));
  const auto data = scripted::LevelData::fromJson(level.package.data.at(ScriptedRules::kEntry));
  const auto solution = scripted::Solver(data).solution(0);
  // An assertion, not an expectation, because the loop below dereferences the solution.
  ASSERT_TRUE(solution);
  std::vector<std::string> keys;
  for (const int step : *solution) keys.push_back(data.steps.at(static_cast<std::size_t>(step)).key);
  EXPECT_THAT(keys, testing::ElementsAre("puzzle1", "objtaken_1", "i_hit1", "objtaken_2"));
  EXPECT_EQ(level.package.strings.at("item1")->at(*languageIndex("german")), "Fisch");

  // Each pair is a level's number and its version: {2, 4} becomes `<L2>4</L2>`.
  EXPECT_EQ(versionList({{1, 1}, {2, 4}}),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LevelVersionCheck>\n  <L1>1</L1>\n  <L2>4</L2>\n"
            "</LevelVersionCheck>\n");
}

// Uses the real level 3, so a change to that level's puzzles can change the number and order of
// the steps expected here.
TEST(LevelCompiler, MakesTheClueOfALockAndTheDoorToItsRoomStepsOnTheWay) {
  // Level 3: the lock of the drawers wants the symbols of the picture in the yard, behind the door.
  const CompiledLevel level =
      compileLevelFile(projectContent(), test::sourceFolder() / "content/levels/3.toml");
  const auto data = scripted::LevelData::fromJson(level.package.data.at(ScriptedRules::kEntry));
  const auto solution = scripted::Solver(data).solution(0);
  ASSERT_TRUE(solution);
  std::vector<std::string> keys;
  for (const int step : *solution) keys.push_back(data.steps.at(static_cast<std::size_t>(step)).key);
  // The position of a step in the solution. A key that is missing counts as one past the end, so
  // it can never come before another step.
  const auto at = [&keys](std::string_view key) {
    for (std::size_t index = 0; index < keys.size(); ++index) {
      if (keys[index] == key) return index;
    }
    return keys.size();
  };
  // Also makes sure that there is a last key to look at below.
  ASSERT_EQ(keys.size(), 8U);
  EXPECT_LT(at("i_hit2"), at("clue1")) << "the door opens first";
  EXPECT_LT(at("clue1"), at("puzzle2")) << "the clue is seen before the lock opens";
  EXPECT_EQ(keys.back(), "objtaken_3");
}

// The number 12 is taken, so the eleventh close-up is zoom11 and the twelfth is zoom13.
TEST(LevelCompiler, NumbersTheCloseUpsAroundTheFinalAnimationsScene) {
  std::string level = kLevel;
  // Two rows of six, at x = 110, 300, … 1060, so that no pillow hides another: n = 7 lands at 300,
  // 715. Two props at nearly the same place would be refused.
  for (int n = 0; n < 12; ++n) {
    level += "\n[[prop]]\nname = \"pillow" + std::to_string(n) +
             "\"\nart = \"cushion\"\nroom = \"shop\"\nat = [" + std::to_string(110 + n % 6 * 190) + ", " +
             std::to_string(n < 6 ? 470 : 715) + "]\ntap = true\n";
  }
  const auto data = scripted::LevelData::fromJson(compile(level).package.data.at(ScriptedRules::kEntry));
  std::vector<std::string> closeUps;
  for (const auto& place : data.places) {
    if (place.kind == SceneKind::CloseUp) closeUps.push_back(place.label);
  }
  // The twelve pillows, the cushion and the cat.
  ASSERT_EQ(closeUps.size(), 14U);
  EXPECT_EQ(closeUps[10], "zoom11");
  EXPECT_EQ(closeUps[11], "zoom13") << "zoom12 is the final animation";
}

TEST(LevelCompiler, RefusesAFaultyLevelNamingTheFileAndLine) {
  const std::string cat = "name = \"cat\"\nart = \"cat\"\nroom = \"shop\"\nat = [920, 640]\n";
  // A second taker for the only fish. Once the chest has it, the cat cannot be fed and the page
  // stays out of reach, which is the dead end expected below.
  const std::string anotherUse =
      "\n[[prop]]\nname = \"chest\"\nart = \"chest\"\nroom = \"shop\"\nat = [640, 600]\nuse = \"fish\"\n";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {replaced(kLevel, "art = \"cushion\"", "art = \"cushon\""),
       "levels/9.toml:18: unknown prop \"cushon\""},
      {replaced(kLevel, "setting = \"toy-shop\"", "setting = \"toyshop\""),
       "levels/9.toml:7: unknown setting \"toyshop\""},
      {replaced(kLevel, "use = \"fish\"", "use = \"bone\""), "levels/9.toml:26: unknown item \"bone\""},
      {replaced(kLevel, "room = \"shop\"\nat = [430", "room = \"attic\"\nat = [430"),
       "levels/9.toml:18: unknown room \"attic\""},
      {replaced(kLevel, "tap = true", "tap = true\nneeds = [\"cat\"]"),
       "levels/9.toml:14: the goal \"notebook-page\" cannot be reached"},
      {kLevel + anotherUse, "levels/9.toml:1: a dead end: once puzzle1, objtaken_1, i_hit2 are done"},
      {replaced(kLevel, "tap = true", "tap = true\nlock = \"sun sun\"\nclue = \"cat\""),
       "levels/9.toml:18: a prop opens in one way"},
      {replaced(kLevel, "\"Two pages found! The map is growing.\"",
                "\"Nobody has put this into other words.\""),
       "levels/9.toml:5: levels-1.po has no translation of \"Nobody has put this into other words.\""},
      {replaced(kLevel, "goal = true", "goal = truee"), "levels/9.toml:16: "},
      {replaced(kLevel, cat, cat + "colour = \"red\"\n"), "levels/9.toml:31: unknown key \"colour\""},
      {kLevel + "\n[[prop]]\nname = \"mirror\"\nart = \"dusty-mirror\"\nroom = \"shop\"\nat = [545, 320]\n"
                "tap = true\nneeds = [\"box\"]\nreveals = \"moon star\"\n"
                "\n[[prop]]\nname = \"box\"\nart = \"chest\"\nroom = \"shop\"\nat = [700, 620]\n"
                "lock = \"moon star\"\nclue = \"mirror\"\n",
       "levels/9.toml:43: the clue \"mirror\" shows only after the lock has opened"},
      {replaced(kLevel, "at = [430, 600]", "at = [1240, 600]"),
       "levels/9.toml:18: the \"cushion\" (its close-up) in main1 has no 48 px square on the stage clear of "
       "the interface"},
      {kLevel +
           "\n[[prop]]\nname = \"pillow\"\nart = \"cushion\"\nroom = \"shop\"\nat = [432, 604]\ntap = true\n",
       "levels/9.toml:34: the \"pillow\" (its close-up) in main1 is hidden by the \"cushion\" (its "
       "close-up)"},
  };
  for (const auto& [source, message] : cases) {
    SCOPED_TRACE(message);
    try {
      // Reaching the next line means that nothing was refused. ADD_FAILURE only records this and
      // does not throw, so the remaining cases still run.
      compile(source);
      ADD_FAILURE() << "it compiled";
    } catch (const ContentError& error) {
      EXPECT_THAT(error.what(), HasSubstr(message));
    }
  }
}

// Rooms count as alike when setting and look agree, so another light makes a bakery a different
// room. A setting may come back, but not in three levels running.
TEST(LevelSeries, RefusesTwoLevelsThatLookAlikeAndThreeInARowInOneSetting) {
  const auto level = [](int number, const std::string& rooms) {
    return "level = " + std::to_string(number) + "\n" + rooms;
  };
  const std::string bakery = "[[room]]\nname = \"a\"\nsetting = \"bakery\"\nlight = \"morning\"\n";
  const std::string bakeryAtDusk = "[[room]]\nname = \"a\"\nsetting = \"bakery\"\nlight = \"sunset\"\n";
  const std::string cellar = "[[room]]\nname = \"b\"\nsetting = \"cellar\"\n";
  struct Case {
    std::vector<std::string> levels;  // of levels 4, 5, 6
    std::string refusal;              // empty: accepted
  };
  // The first case has the bakery in levels 4 and 6 with a gap between, the second in only two
  // levels. In the last, no two rooms look the same, yet each of the three levels has a bakery
  // among its rooms.
  const std::vector<Case> cases{
      {{bakery, cellar, bakeryAtDusk}, ""},
      {{bakery, bakeryAtDusk + cellar}, ""},
      {{bakery, bakery}, "levels/5.toml:2: the room looks the same as that of levels/4.toml:2"},
      {{bakery + cellar, bakeryAtDusk,
        "[[room]]\nname = \"b\"\nsetting = \"cellar\"\nlight = \"sunset\"\n"
        "[[room]]\nname = \"c\"\nsetting = \"bakery\"\ncolor = \"#fff\"\n"},
       "levels/6.toml:1: levels 4 to 6 all have the setting \"bakery\""},
  };
  for (const auto& [levels, refusal] : cases) {
    SCOPED_TRACE(refusal);
    test::TemporaryFolder folder;
    std::vector<std::filesystem::path> files;
    for (std::size_t index = 0; index < levels.size(); ++index) {
      files.push_back(folder.path() / (std::to_string(index + 4) + ".toml"));
      // The stream is a temporary, so the file is written out and closed at the end of this
      // statement, before the check reads it.
      std::ofstream(files.back()) << level(static_cast<int>(index) + 4, levels[index]);
    }
    try {
      checkLevelSeries(projectContent(), files);
      // Reached only if the series was accepted, which is right only for a case without a refusal.
      EXPECT_EQ(refusal, "");
    } catch (const ContentError& error) {
      // An empty substring would match whatever message came, so an unexpected refusal is compared
      // with a word that makes it fail.
      EXPECT_THAT(error.what(), HasSubstr(refusal.empty() ? "accepted" : refusal));
    }
  }
}

}  // namespace
}  // namespace nimbo::pack
