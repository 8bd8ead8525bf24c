/*
 * Tests each kind that puzzleKinds lists in two ways: as bare rules, with moves played straight on
 * a Puzzle, and as a board on a stage that a simulated finger touches. Table joins scheduler,
 * stage, finger, puzzle and board, and counts what the board reports through its callbacks. Tests
 * call wait so that what a tap set going can finish before they look. Dice are seeded from the
 * loop counter, so a failing round can be repeated.
 */
#include <gtest/gtest.h>

#include <set>

#include "drive/Finger.h"
#include "level/puzzles/PuzzleBoard.h"
#include "support/ProjectContent.h"

namespace nimbo {
namespace {

constexpr int kLongestSolution = 80;

/// A new board from the template that levels place.
ClipPtr makeBoard(const std::string& kind, int difficulty) {
  const std::string xml = R"(<package><clip class="scene"><place template="puzzle" kind=")" + kind +
                          R"(" difficulty=")" + std::to_string(difficulty) + R"("/></clip></package>)";
  return Clip::create(test::compileWithProjectContent(xml).classes.at("scene"));
}

/// A puzzle on a stage, with a record of what its board reports.
struct Table {
  Table(const std::string& kind, int difficulty, std::uint32_t seed)
      : puzzle(kind, difficulty, seed),
        clip(stage.root().add(makeBoard(kind, difficulty)).at("puzzle")),
        board(stage, clip, puzzle,
              {[this](const std::string& name) { sounds.push_back(name); }, [this] { ++solved; },
               [this] { ++celebrated; }}) {}

  void wait(Millis time) { scheduler.runUntil(scheduler.now() + time); }

  void tapSolution() {
    // A step need not be a tap: for a move of another kind only time passes, hence the tenfold
    // bound of 800 steps, or 80 seconds. The loop ends once the puzzle counts as solved, so
    // callers must still wait for the celebration.
    for (int step = 0; step < 10 * kLongestSolution && !puzzle.solved(); ++step) {
      if (const Move move = board.nextMove(); move.kind == Move::Kind::Tap) finger.tap(move.path);
      wait(100ms);
    }
  }

  // The order matters: the stage needs the scheduler, the clip needs the stage, and the board
  // needs stage, clip and puzzle. The board's callbacks capture this, so a Table must stay where
  // it was built.
  Scheduler scheduler;
  Stage stage{scheduler};
  Finger finger{stage};
  std::vector<std::string> sounds;
  int solved = 0;
  int celebrated = 0;
  Puzzle puzzle;
  Clip& clip;
  PuzzleBoard board;
};

class PuzzleKindTest : public testing::TestWithParam<std::string> {};

TEST_P(PuzzleKindTest, StartsUnsolvedVariesAndIsSolvableAfterAnyMoves) {
  for (int difficulty = 1; difficulty <= 3; ++difficulty) {
    std::set<std::vector<std::string>> walkthroughs;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
      SCOPED_TRACE(testing::Message() << "difficulty " << difficulty << ", seed " << seed);
      Puzzle puzzle(GetParam(), difficulty, seed);
      EXPECT_GE(puzzle.solution().size(), 3u);
      EXPECT_EQ(puzzle.walkthrough(), Puzzle(GetParam(), difficulty, seed).walkthrough());
      walkthroughs.insert(puzzle.walkthrough());

      Dice dice(seed);
      const int controls = static_cast<int>(puzzle.rules().controls().size());
      // From 7 moves at seed 1 to 140 at seed 20. Should they happen to solve the puzzle, the loop
      // below has nothing left to do.
      for (std::uint32_t move = 0; move < 7 * seed; ++move) puzzle.play(dice.below(controls));
      // Asked afresh after every move, as hints do, the solver must still arrive.
      for (int move = 0; move < kLongestSolution && !puzzle.solved(); ++move) {
        ASSERT_TRUE(puzzle.play(puzzle.solution().at(0)));
      }
      EXPECT_TRUE(puzzle.solved());
    }
    EXPECT_GE(walkthroughs.size(), 3u);
  }
}

TEST_P(PuzzleKindTest, IsSolvedByTouchesAfterRandomOnes) {
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    // Rounds 0 to 5 play difficulties 1, 2, 3, 1, 2, 3 after 0, 10, 20, 30, 40 and 50 random taps.
    Table table(GetParam(), 1 + round % 3, round);
    const PuzzleRules& rules = table.puzzle.rules();
    for (const auto& path : rules.controls()) {
      const Rect bounds = table.clip.at(path).bounds();
      EXPECT_GE(std::min(bounds.width, bounds.height), 48) << path;
      EXPECT_TRUE(table.finger.canTouch("puzzle." + path)) << path;
    }

    Dice dice(round);
    for (int tap = 0; tap < 10 * round; ++tap) {
      table.finger.tapAt({270.0 + dice.below(740), 100.0 + dice.below(490)});
      table.wait(Millis(dice.below(400)));
      for (const auto& look : rules.looks(table.puzzle.state())) {
        for (const auto& path : {look.clip, look.slot, look.via}) {
          ASSERT_TRUE(path.empty() || table.clip.find(path)) << path;
        }
      }
    }
    table.tapSolution();
    // The count runs from the table's construction, so a puzzle that the random taps solved must
    // also have been reported exactly once.
    EXPECT_EQ(table.solved, 1);
    table.wait(3s);
    EXPECT_EQ(table.celebrated, 1);
    EXPECT_FALSE(table.scheduler.nextDue()) << "something still moves";
    EXPECT_FALSE(table.board.rule().empty());
    EXPECT_NE(table.board.rule(), table.board.tip());
  }
}

// The kind becomes part of the test's name, so GoogleTest needs it to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, PuzzleKindTest, testing::ValuesIn(puzzleKinds()),
                         [](const auto& kind) { return kind.param; });

TEST(PuzzleBoardTest, ResetPutsPiecesBackAndSkipSolvesWithoutClaimingIt) {
  Table table("tiles", 2, 5);
  table.wait(1s);
  const std::string path = table.board.nextMove().path;
  const Clip& tile = table.stage.root().at(path);
  const Point start = tile.position();
  table.finger.tap(path);
  table.wait(1s);
  EXPECT_NE(tile.position(), start);
  table.board.reset();
  table.wait(1s);
  EXPECT_EQ(tile.position(), start);

  table.board.skip();
  table.wait(3s);
  table.board.reset();
  table.finger.tap("puzzle.tile8");
  table.wait(1s);
  EXPECT_EQ(table.clip.at("tile8").position(), table.clip.at("cell8").position());
  EXPECT_TRUE(table.puzzle.solved());
  EXPECT_EQ(table.solved + table.celebrated, 0);
}

TEST(PuzzleBoardTest, TheTuneThatIsPlayedIsTheOneThatSolves) {
  Table table("sequence", 2, 9);
  table.wait(10s);
  // A copy, because the taps below may add to table.sounds while the loop runs.
  const auto tune = table.sounds;
  ASSERT_EQ(tune.size(), 5u);
  // Dropping the note's first four characters leaves the chime's own suffix.
  for (const auto& note : tune) table.finger.tap("puzzle.chime" + note.substr(4));
  EXPECT_EQ(table.solved, 1);
}

TEST(PuzzleTest, RefusesWhatDoesNotExist) {
  EXPECT_THROW(Puzzle("chess", 1, 0), std::invalid_argument);
  EXPECT_THROW(Puzzle("maze", 4, 0), std::invalid_argument);
}

}  // namespace
}  // namespace nimbo
