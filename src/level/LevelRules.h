#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/Hint.h"
#include "level/Move.h"
#include "platform/display/Touch.h"

namespace nimbo {

/// What the runtime does on entering a scene, before it calls `LevelRules::enter`.
enum class SceneKind {
  Picture,         ///< Nothing; the head-up display and the inventory are hidden.
  Room,            ///< Becomes the resume scene; progress is refreshed after the rules' entry.
  CloseUp,         ///< Becomes the resume scene and shows `downbtn`.
  Puzzle,          ///< "zoom41" to "zoom43": a close-up with the puzzle panel.
  ItemCloseUp,     ///< Shows `closeBtn`, which returns to the scene it was opened from.
  Intro,           ///< "zoom41": plays `mc41` up to its label "a3", pausing at "a2".
  OpeningStory,    ///< "zoom55": the pages of `starttext`, then the objective.
  Objective,       ///< "zoom45".
  ClosingStory,    ///< "zoom54": the pages of `starttext2`, then the final animation.
  FinalAnimation,  ///< Plays `finalanim` from "a1" to "a2", then completes the level.
  StarCount,       ///< Plays `gameanim` from "a1" to "a2", then shows the scene's `back`.
  Cutscene,        ///< Plays `scene3` or `scene4` once in a game, then shows the scene's `back`.
  EndText,         ///< The one page `endtext`, then the objective.
};

struct SceneInfo {
  SceneKind kind = SceneKind::Picture;
  std::string back;  ///< Where `downbtn` leads; empty leaves that as it was.
};

/// One thing that an item can be used on in the scene on show.
struct ItemUse {
  std::string target;  ///< Path of the clip that the dragged item must touch.
  std::string sound;
  bool byTap = false;      ///< Tapping the target while the item is selected does as well.
  bool keepsItem = false;  ///< Otherwise the item has left the strip when `apply` runs.
  std::function<void()> apply;
};

struct Milestones {
  int reached = 0;
  int count = 1;
};

/// The content of one level: what its scenes are and what happens in them. A level's story and intro
/// are optional: the runtime passes over those whose scenes the level lacks.
class LevelRules {
 public:
  virtual ~LevelRules() = default;

  /// Never asked for one of the runtime's own scenes.
  virtual SceneInfo describe(std::string_view label) const = 0;
  /// Sets the picture of a scene from the saved state and arms what can be tapped. Not called when the
  /// runtime's own entry has already moved on to another scene.
  virtual void enter(std::string_view label) = 0;
  /// A tap in the scene that neither used an item nor moved to another scene.
  virtual void tapped(const TouchEvent& /*event*/) {}
  /// The room-hint id of the hotspot that opens a close-up; a visit makes that hint free.
  virtual std::optional<int> hotspotId(std::string_view label) const = 0;

  /// In the stage's language.
  virtual std::string itemName(int item) const = 0;
  /// The item close-up that pressing an item opens, when none is open. Such an item is not dragged.
  virtual std::optional<std::string> closeUpOf(int item) const = 0;
  virtual std::vector<ItemUse> uses(int item) = 0;
  /// A picked-up item has arrived in the strip, and input is unlocked again.
  virtual void itemLanded(int /*item*/) {}
  /// `closeBtn` has led back from an item close-up.
  virtual void itemCloseUpClosed() {}

  /// The hint for the scene on show.
  virtual Hint hint() = 0;
  /// The free text hint of a puzzle, 1 to 3.
  virtual std::string puzzleHint(int /*puzzle*/) const { return {}; }
  virtual void resetPuzzle(int /*puzzle*/) {}
  /// The puzzle's key is already set; its scene need not be on show any more.
  virtual void puzzleSkipped(int /*puzzle*/) {}

  virtual Milestones milestones() const = 0;
  /// Once this holds, the objective's button leads to the ending.
  virtual bool goalReached() const = 0;
  /// Called once, a moment after the objective was first shown as reached.
  virtual void funActionTaskCompleted() {}
  /// The level has ended: its progress and play time still hold their values, and the host records
  /// the completion next.
  virtual void completed(bool /*skipped*/) {}

  /// The next move towards the goal from a room, close-up, puzzle or item close-up. It is asked for
  /// only while input is unlocked and no panel is open, and the runtime scrolls the strip as needed.
  virtual Move nextMove() = 0;
};

}  // namespace nimbo
