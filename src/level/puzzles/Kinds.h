#pragma once

#include <memory>

#include "level/puzzles/PuzzleRules.h"

namespace nimbo {

// One maker for each kind, in the file of its name. The difficulty is 1, 2 or 3; the sizes that follow
// from it match those of the kind's board in content/templates/puzzles/.
std::unique_ptr<PuzzleRules> makeBalance(int difficulty, Dice& dice);
std::unique_ptr<PuzzleRules> makeBlocks(int difficulty, Dice& dice);
std::unique_ptr<PuzzleRules> makeClock(int difficulty, Dice& dice);
std::unique_ptr<PuzzleRules> makeJugs(int difficulty, Dice& dice);
std::unique_ptr<PuzzleRules> makeLights(int difficulty, Dice& dice);
std::unique_ptr<PuzzleRules> makeMaze(int difficulty, Dice& dice);
std::unique_ptr<PuzzleRules> makePairs(int difficulty, Dice& dice);
std::unique_ptr<PuzzleRules> makePipes(int difficulty, Dice& dice);
std::unique_ptr<PuzzleRules> makeRings(int difficulty, Dice& dice);
std::unique_ptr<PuzzleRules> makeSequence(int difficulty, Dice& dice);
std::unique_ptr<PuzzleRules> makeSwap(int difficulty, Dice& dice);
std::unique_ptr<PuzzleRules> makeTiles(int difficulty, Dice& dice);
std::unique_ptr<PuzzleRules> makeTower(int difficulty, Dice& dice);

}  // namespace nimbo
