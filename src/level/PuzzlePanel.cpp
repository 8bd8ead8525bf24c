/*
 * Builds the button panel around the puzzle scene on show and carries a skip from the tap to the
 * solved puzzle. A tap on skip opens a confirmation or, if the skip is on record as paid, goes
 * straight to the host, whose callback marks the puzzle solved and emits `skipped`. The buttons
 * are bound in the scene's scope, while the callback is guarded by the panel's own, so it can
 * arrive after the scene has changed. Solved puzzles are kept in the level save, not here.
 */
#include "level/PuzzlePanel.h"

#include <algorithm>

namespace nimbo {

PuzzlePanel::PuzzlePanel(Stage& stage, LevelHost& host, Scenes& scenes, LevelSave& save,
                         const LevelSounds& sounds)
    : host_(host), scenes_(scenes), save_(save), sounds_(sounds), scope_(stage) {}

void PuzzlePanel::skipCount1() {
  const auto scene = std::ranges::find(kPuzzleScenes, scenes_.label(), &PuzzleScene::label);
  if (scene == kPuzzleScenes.end()) return;
  // Puzzles count from 1: "zoom42" stands at index 1 of the table and gives 2. Code that looks up
  // a row has to subtract 1 again.
  videoID1_ = static_cast<int>(scene - kPuzzleScenes.begin()) + 1;
  skippanels_ = host_.getClass("skippanel");
  Clip& panel = scenes_.at("scont").add(skippanels_, "skippanels");

  const bool free = isFreeHelpLevel(host_.walkNO());
  panel.at("skipbtn.txt1").setText(free ? "-0" : "-5");
  panel.at("videobtn.text").setText(free ? "-0" : "-4");
  panel.at("Bg_hint.txt").setText(free ? "-0" : "-2");
  panel.at("aids").setVisible(!solved(videoID1_));
  updateCoins();

  Scope& scope = scenes_.scope();
  scope.on(panel.at("downbtn"), Touch::Press, [this] { backPressed(); });
  scope.on(panel.at("Bg_hint"), Touch::Press, [this] { hintPressed(); });
  scope.on(panel.at("videobtn"), Touch::Press, [this] { host_.deductpuzzleskipEvent(); });
  scope.on(panel.at("skipbtn"), Touch::Tap, [this] { add_skip1fun(); });
  scope.on(panel.at("hintbtn"), Touch::Tap, [this] {
    sounds_.click();
    textHintPressed(videoID1_);
  });
  scope.on(panel.at("resetbtn"), Touch::Tap, [this] {
    sounds_.click();
    resetPressed(videoID1_);
  });
}

void PuzzlePanel::close() {
  closeConfirmation();
  if (skippanels_) std::exchange(skippanels_, nullptr)->remove();
}

void PuzzlePanel::updateCoins() {
  if (skippanels_) skippanels_->at("walk._txt").setText(host_.totalCoins());
}

void PuzzlePanel::markSolved(int puzzle) {
  const PuzzleScene& scene = kPuzzleScenes.at(puzzle - 1);
  save_.record(std::string(scene.key), scene.solvedValue);
  // A skip granted late may be for a puzzle other than the one on show, whose buttons must stay.
  if (skippanels_ && puzzle == videoID1_) skippanels_->at("aids").hide();
}

bool PuzzlePanel::paidBefore() const {
  return host_.isRecorded(HelpRecord::SSKarrShownHint, levelPuzzleKey(host_.walkNO(), videoID1_));
}

void PuzzlePanel::add_skip1fun() {
  sounds_.click();
  if (paidBefore()) return requestSkip();
  puzzleSkip1_ = host_.getClass("Puzzleskip");
  Clip& question = scenes_.gameMc().add(puzzleSkip1_, "puzzleSkip1");
  question.at("price").setText(skippanels_->at("skipbtn.txt1").text());
  for (const bool yes : {true, false}) {
    scenes_.scope().on(question.at(yes ? "btn1" : "btn2"), Touch::Press, [this, yes] {
      sounds_.click();
      closeConfirmation();
      if (yes) requestSkip();
    });
  }
}

void PuzzlePanel::closeConfirmation() {
  if (puzzleSkip1_) std::exchange(puzzleSkip1_, nullptr)->remove();
}

void PuzzlePanel::requestSkip() {
  // The number is copied now because `videoID1_` changes when the player enters another puzzle
  // before the answer.
  const HelpCallback granted = scope_.guard([this, puzzle = videoID1_](bool) {
    if (solved(puzzle) || !save_.saved()) return;  // The coins came late, and the player was quicker.
    markSolved(puzzle);
    skipped(puzzle);
  });
  if (paidBefore() || host_.dontshow_skipvar()) {
    host_.reduceSkip(host_.walkNO(), videoID1_, granted);
  } else {
    host_.deductSkipPuzzleCoins(host_.walkNO(), videoID1_, granted);
  }
}

std::optional<Move> PuzzlePanel::nextMove() const {
  if (!puzzleSkip1_) return std::nullopt;
  // `btn2` is the no button, so following this move spends nothing.
  return Move::tap("puzzleSkip1.btn2");
}

}  // namespace nimbo
