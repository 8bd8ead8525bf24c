#pragma once

#include <memory>
#include <optional>
#include <set>

#include "level/LevelParts.h"
#include "level/puzzles/PuzzleBoard.h"
#include "level/scripted/Solver.h"
#include "platform/packages/Package.h"

namespace nimbo {

/// The rules of a level that its file describes as data (see `scripted::LevelData`): every scene shows
/// the steps done so far and arms those that can be done, and the solver knows the way on.
class ScriptedRules : public LevelRules {
 public:
  /// The entry that holds the description in a level file.
  static constexpr const char* kEntry = "level";
  /// The string said when an item is used where it will work, but not yet.
  static constexpr const char* kNotYet = "notyet";

  /// Throws `PackageError` when the description is unsound, is not that of level `number`, or names
  /// scenes, clips or texts that the file lacks.
  ScriptedRules(const Package& file, int number, const LevelParts& parts);
  ~ScriptedRules() override;

  SceneInfo describe(std::string_view label) const override;
  void enter(std::string_view label) override;
  void tapped(const TouchEvent& event) override;
  std::optional<int> hotspotId(std::string_view label) const override;

  std::string itemName(int item) const override { return text("item" + std::to_string(item)); }
  std::optional<std::string> closeUpOf(int) const override { return std::nullopt; }
  std::vector<ItemUse> uses(int item) override;
  void itemLanded(int item) override;

  Hint hint() override;
  std::string puzzleHint(int puzzle) const override;
  void resetPuzzle(int puzzle) override;
  void puzzleSkipped(int puzzle) override;
  void completed(bool skipped) override;

  Milestones milestones() const override;
  bool goalReached() const override { return done(data_.goal); }
  Move nextMove() override;

 private:
  const scripted::Step& step(int index) const { return data_.steps.at(static_cast<std::size_t>(index)); }
  int stepCount() const { return static_cast<int>(data_.steps.size()); }
  bool done(int index) const;
  scripted::Solver::State state() const;
  std::string text(const std::string& id) const;
  void checkReferences() const;

  /// Shows the looks of the scene on show and arms the steps that can be done there now.
  void refresh();
  /// Shows and hides the clips of the scene on show that come with steps or go with them.
  void showWhatIsThere();
  /// Unlocks the achievements and pays the rewards of the steps done since the last call.
  void reward();
  void arm(int index);
  /// Whether the step can be done now: its needs are done, or it is a lock that waits only for its clue.
  bool armable(scripted::Solver::State now, int index) const;
  void enterPuzzle(int index);
  void used(int index);
  /// Whether all that can be done in a close-up, and in the puzzle that it leads to, is done. One that
  /// shows a clue, or where nothing is to be done, never is.
  bool finished(const scripted::Place& closeUp) const;

  /// The next step of the shortest way to the goal, if there is one.
  std::optional<int> nextStep() const;
  /// The next scene on the way from the scene on show to `goal`.
  std::optional<std::string> towards(const std::string& goal) const;
  Move moveFor(int index) const;
  std::optional<Move> leave(const std::string& to) const;

  Package::Named<std::shared_ptr<const LocalisedText>> strings_;
  scripted::LevelData data_;
  scripted::Solver solver_{data_};
  const LevelParts parts_;
  std::set<int> armed_;                              ///< The steps armed since the scene was entered.
  std::optional<scripted::Solver::State> rewarded_;  ///< The steps done when rewards were last handed out.
  std::set<int> skippedPuzzles_;
  std::optional<Puzzle> puzzle_;
  std::unique_ptr<PuzzleBoard> board_;
};

}  // namespace nimbo
