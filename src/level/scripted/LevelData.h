#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "level/LevelRules.h"

/// A level described by data: its scenes, what the player does in them, and how each deed shows. The
/// level compiler writes it into a level file as the entry `data/level`; the runtime reads it from there.
namespace nimbo::scripted {

/// One deed of the player. It is done once its save key is set, and only while its needs are done.
struct Step {
  /// Look: the player has seen a clue, by entering the scene that shows it.
  enum class Kind { Take, Use, Tap, Lock, Puzzle, Look };

  Kind kind = Kind::Take;
  std::string scene;       ///< Where it is done.
  std::string clip;        ///< What is picked up, dragged onto, tapped or turned, below the scene clip.
  std::string key;         ///< The save key that records it.
  std::vector<int> needs;  ///< Steps, by index, that must be done first.
  int item = 0;            ///< Take: the item picked up. Use: the item that is used up.
  bool byTap = false;      ///< Use: a tap with the item selected does as well as a drag.
  std::string sound;
  std::string says;  ///< The id of the string that a tap on the clip shows before the step can be done.
  std::vector<int> answer;   ///< Lock: the frame of each wheel's display.
  bool checkButton = false;  ///< Lock: the button `check` tries the wheels; without it every turn does.
  std::string puzzle;        ///< Puzzle: its kind.
  int difficulty = 1;
  std::uint32_t seed = 0;
  int achievement = 0;      ///< Unlocked when the player does it (a skipped puzzle does not count).
  bool miniPuzzle = false;  ///< Puzzle: solving it pays the mini-puzzle reward.
};

/// How a clip of a scene follows a step.
struct Look {
  enum class Kind {
    Opens,     ///< Stands at "a1" and plays to "a2" once the step is done.
    Appears,   ///< Hidden until the step is done.
    Vanishes,  ///< Shown until the step is done.
  };

  Kind kind = Kind::Opens;
  std::string scene;
  std::string clip;
  int step = 0;
};

/// A tap on the clip named `to` leads to that scene once the steps in `needs` are done.
struct Exit {
  std::string to;
  std::vector<int> needs;
};

struct Place {
  std::string label;
  SceneKind kind = SceneKind::Room;  ///< A room, a close-up or a puzzle.
  std::string back;                  ///< Where the back button leads.
  int hintId = 0;                    ///< Of the hotspot that opens it, in the records of room hints.
  bool showsClue = false;            ///< Its hotspot stays when all is done there, to read the clue again.
  std::vector<Exit> exits;
};

struct LevelData {
  /// A level has at most so many steps.
  static constexpr int kMaxSteps = 64;

  int level = 0;
  int items = 0;          ///< Items are numbered from 1 to this; the strip's empty frame follows.
  int goal = 0;           ///< The step that reaches the goal.
  bool flourish = false;  ///< Its completion sets off the host's flourish.
  std::vector<Place> places;
  std::vector<Step> steps;
  std::vector<Look> looks;

  const Place* place(std::string_view label) const;

  std::string toJson() const;
  /// Throws `PackageError` when the text is not a sound description of a level.
  static LevelData fromJson(std::string_view text);
};

}  // namespace nimbo::scripted
