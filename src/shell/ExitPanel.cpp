/*
 * Opens and closes the exit panel, picks its frame by whether a level is open, and on confirmation
 * leaves the level or quits the game.
 */
#include "shell/ExitPanel.h"

namespace nimbo {
namespace {

constexpr int kQuitFrame = 1;
constexpr int kLeaveLevelFrame = 2;
constexpr int kLeaveUnsavedLevelFrame = 3;

}  // namespace

void ExitPanel::init_fun() {
  exit_panel_ = host_.makePanel("exit_panel_mc", "extmc1", "exit_panel").ptr();
  exit_panel_->hide();
  scope_.on(exit_panel_->at("exit_btn"), Touch::Tap, [this] { quitFun(); });
  scope_.on(exit_panel_->at("enter_inside"), Touch::Tap, [this] { close(); });
}

void ExitPanel::buttonPressed() {
  if (!exit_panel_) return;
  if (shownByKey_) return close();
  shownByKey_ = true;
  sounds_.btnSoundFun();
  exitFromGame();
}

void ExitPanel::exitFromGame() {
  exit_panel_->show();
  exit_viewfun();
}

void ExitPanel::exit_viewfun() {
  // Does nothing before init_fun() or while the panel is hidden.
  if (!exit_panel_ || !exit_panel_->visible()) return;
  const int frame = host_.level() == nullptr    ? kQuitFrame
                    : blocks_.lastWriteFailed() ? kLeaveUnsavedLevelFrame
                                                : kLeaveLevelFrame;
  exit_panel_->gotoAndStop(frame);
}

void ExitPanel::quitFun() {
  close();
  if (host_.level() == nullptr) return device_.quit();
  // The order matters to listeners: `leavingLevel` fires before the title screen is shown,
  // `leftLevel` after it.
  leavingLevel();
  host_.show(Screen::Title);
  leftLevel();
}

void ExitPanel::close() {
  sounds_.btnSoundFun();
  shownByKey_ = false;
  exit_panel_->hide();
}

}  // namespace nimbo
