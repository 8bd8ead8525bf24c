/*
 * Tests the solver and the JSON form of a level's description on one tiny level, which boxLevel
 * builds afresh for each use. A set of finished steps is a bit mask in which bit n stands for step
 * n, and needs lists step indices in the same numbering. The tests alter single steps of that
 * level to make dead ends, unreachable goals and descriptions that fromJson must refuse.
 */
#include <gmock/gmock.h>

#include "level/scripted/Solver.h"
#include "platform/packages/Package.h"

namespace nimbo::scripted {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

Step take(int item, std::vector<int> needs = {}) {
  return {.kind = Step::Kind::Take,
          .scene = "zoom1",
          .clip = "obj" + std::to_string(item),
          .key = "objtaken_" + std::to_string(item),
          .needs = std::move(needs),
          .item = item};
}

// The number is apart from the item because two locks may want the same item and still need
// different save keys.
Step use(int item, int number, std::vector<int> needs = {}) {
  return {.kind = Step::Kind::Use,
          .scene = "zoom1",
          .clip = "box",
          .key = "i_hit" + std::to_string(number),
          .needs = std::move(needs),
          .item = item};
}

/// One room with one close-up. Step 0 takes a key, 1 uses it to open a box, 2 takes the goal from it.
LevelData boxLevel() {
  LevelData data{.level = 5, .items = 2, .goal = 2};
  data.places = {{"main1", SceneKind::Room, "", 0, false, {{"zoom1", {}}}},
                 {"zoom1", SceneKind::CloseUp, "main1", 1}};
  // Step 1 lists no needs although it wants the key: the solver works that out from the item, as
  // the check of available(0, 1) shows.
  data.steps = {take(1), use(1, 1), take(2, {1})};
  return data;
}

TEST(LevelSolver, FindsTheWayAndTheDeadEnds) {
  LevelData data = boxLevel();
  const Solver solver(data);
  EXPECT_THAT(*solver.solution(0), ElementsAre(0, 1, 2));
  EXPECT_THAT(*solver.solution(0b011), ElementsAre(2));
  EXPECT_FALSE(solver.available(0, 1)) << "the key is not held yet";
  EXPECT_THAT(solver.held(0b001), ElementsAre(1));
  EXPECT_THAT(solver.held(0b011), testing::IsEmpty()) << "the key was used up";
  const auto survey = solver.survey();
  EXPECT_TRUE(survey.goalReachable);
  EXPECT_FALSE(survey.deadEnd);
  // The masks 000, 001, 011 and 111. Item 1 is held only in 001, and item 2 only in 111, so never
  // more than one at a time.
  EXPECT_EQ(survey.states, 4);
  EXPECT_EQ(survey.mostHeld, 1);

  // A second lock that also eats the key: using it there first leaves the box shut for ever.
  data.steps.push_back(use(1, 2));
  const auto trap = Solver(data).survey();
  EXPECT_TRUE(trap.goalReachable);
  // Steps 0 and 3 are done: the key is spent, so step 1 can't follow, nor step 2, which needs it.
  EXPECT_EQ(trap.deadEnd, 0b1001U);

  data.steps[2].needs = {2};  // The goal needs itself.
  EXPECT_FALSE(Solver(data).survey().goalReachable);
  EXPECT_FALSE(Solver(data).solution(0));

  LevelData many{.level = 5, .items = 15, .goal = 14};
  many.places = boxLevel().places;
  // No step needs another or uses an item up, so holding 15 at once means that all have been
  // taken.
  for (int item = 1; item <= 15; ++item) many.steps.push_back(take(item));
  EXPECT_EQ(Solver(many).survey().mostHeld, 15);
}

TEST(LevelData, ReadsWhatItWritesAndRefusesAnUnsoundDescription) {
  const LevelData data = boxLevel();
  const LevelData again = LevelData::fromJson(data.toJson());
  EXPECT_EQ(again.toJson(), data.toJson());

  // Each case starts from a sound level and changes one thing, so the refusal can only come from
  // that change.
  const auto changed = [](auto change) {
    LevelData copy = boxLevel();
    change(copy);
    return copy.toJson();
  };
  const std::vector<std::pair<std::string, std::string>> faults = {
      {"{\"level\": 5", "the level's data"},
      {changed([](LevelData& d) { d.level = 1; }), "no level has the number 1"},
      {changed([](LevelData& d) { d.steps[0].key = "totalCoins"; }), "may not write totalCoins"},
      {changed([](LevelData& d) { d.steps[1].key = "puzzle4"; }), "may not write puzzle4"},
      {changed([](LevelData& d) { d.steps[2].needs = {7}; }), "7 is no step"},
      {changed([](LevelData& d) { d.steps[1].scene = "zoom9"; }), "there is no scene zoom9"},
      {changed([](LevelData& d) { d.places[1].label = "cong"; }), "a scene may not be called cong"},
      {changed([](LevelData& d) { d.steps[0].item = 30; }), "no item has the number 30"},
      {changed([](LevelData& d) { d.steps[2].key = "objtaken_1"; }), "may not write objtaken_1"},
      {changed([](LevelData& d) {
         // The key puzzle4 is refused even where the step is a puzzle, not only on the Use step
         // above.
         d.steps[1] = {.kind = Step::Kind::Puzzle, .scene = "zoom1", .key = "puzzle4", .puzzle = "lights"};
       }),
       "may not write puzzle4"},
  };
  for (const auto& [json, message] : faults) {
    SCOPED_TRACE(message);
    try {
      LevelData::fromJson(json);
      // This doesn't end the test, so the remaining descriptions are still tried. An exception
      // other than PackageError isn't caught here and fails the test.
      ADD_FAILURE() << "it was accepted";
    } catch (const PackageError& error) {
      EXPECT_THAT(error.what(), HasSubstr(message));
    }
  }
}

}  // namespace
}  // namespace nimbo::scripted
