/*
 * Declares the object behind the `Level` interface. The short overrides pass a call to the one
 * component that owns the matter, while the longer ones act on several. The private methods carry
 * out scene entry, the start and end of a game, hints and the choice of the next move. Most
 * components share the same `Scenes` by reference, and many the same save and rules, so the order
 * of the fields matters.
 */
#pragma once

#include "level/LevelParts.h"
#include "level/Navigation.h"
#include "level/PlayTimer.h"
#include "level/Story.h"
#include "level/common/CompletionPanel.h"
#include "level/common/InventoryBar.h"
#include "level/common/SettingsPanel.h"
#include "level/common/TitleScene.h"

namespace nimbo {

/// A level in play: it builds the runtime's components around one level's rules, wires them to each
/// other, and runs what every scene of a kind has in common.
class LevelRuntime final : public Level {
 public:
  LevelRuntime(ClipPtr root, const RulesMaker& makeRules, Stage& stage, LevelHost& host, CommonCode& common);

  ClipPtr root() const override { return root_; }
  std::string scene() const override { return scenes_.label(); }
  void showScene(std::string_view label) override { scenes_.show(label); }

  void getAccess(MapRef slot) override { save_.fcall(std::move(slot)); }
  MapRef data() const override { return save_.data(); }
  void resets() override { save_.resets(); }
  void clear() override { save_.clean(); }

  void removel() override;
  void resume() override;
  void unload() override;

  void updateCoins() override;
  void SupFun() override;
  Clip* mcGameCong() const override { return completion_.mcGameCong(); }
  int videoID1() const override { return puzzlePanel_.videoID1(); }
  int timeCount() const override { return timer_.timeCount(); }
  Move nextMove() override;

 private:
  void wire();
  SceneInfo describe(const std::string& label) const;
  void enter(const std::string& label);
  void enterContent(const std::string& label, const SceneInfo& info);
  void startgame();
  void play();
  void congHandler();
  void replay();
  void BghintFun();
  void showProgress();
  // Empty when nothing is open that must be dealt with first.
  std::optional<Move> closeWhatIsOpen() const;
  Move withinReach(const Move& move) const;

  // Comes before `scenes_`, which is built from a clip below it.
  ClipPtr root_;
  LevelHost& host_;
  CommonCode& common_;

  // What the rules may build on.
  LevelSave save_;
  Scenes scenes_;
  LevelSounds sounds_;
  Messages messages_;
  Inventory inventory_;
  HintDisplay hintDisplay_;
  HintRequests hintRequests_;
  Primitives primitives_;
  Tutorial tutorial_;
  PuzzlePanel puzzlePanel_;
  HeadUpDisplay headUpDisplay_;

  // Stands between the parts that the rules are given and the components that take `*rules_`.
  // Destruction runs in reverse, so those components go first, then the rules, then the parts.
  std::unique_ptr<LevelRules> rules_;

  ItemHandling itemHandling_;
  Navigation navigation_;
  Story story_;
  PlayTimer timer_;
  InventoryBar inventoryBar_;
  SettingsPanel settings_;
  CompletionPanel completion_;
  TitleScene title_;
};

}  // namespace nimbo
