#pragma once

#include <functional>
#include <memory>

#include "level/HintRequests.h"
#include "level/LevelRules.h"
#include "level/Primitives.h"
#include "level/PuzzlePanel.h"
#include "level/Tutorial.h"
#include "level/common/HeadUpDisplay.h"

namespace nimbo {

/// The components of the runtime that a level's rules may build on. They outlive the rules.
struct LevelParts {
  Stage& stage;
  LevelHost& host;
  LevelSave& save;
  Scenes& scenes;
  const LevelSounds& sounds;
  Messages& messages;
  Inventory& inventory;
  HintDisplay& hintDisplay;
  HintRequests& hintRequests;
  Primitives& primitives;
  Tutorial& tutorial;
  PuzzlePanel& puzzlePanel;
  HeadUpDisplay& headUpDisplay;
};

using RulesMaker = std::function<std::unique_ptr<LevelRules>(const LevelParts&)>;

/// Puts rules and the runtime on a new instance of a level file's class "LevelRoot". Throws
/// `MissingClip` when that lacks part of the template "level".
std::unique_ptr<Level> makeLevel(ClipPtr root, const RulesMaker& makeRules, Stage& stage, LevelHost& host,
                                 CommonCode& common);

}  // namespace nimbo
