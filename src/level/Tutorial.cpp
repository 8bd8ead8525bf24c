/*
 * Runs the tutorial on an overlay clip whose frame follows the saved step. A tap on its button
 * advances the step, and two panels ask for guidance and mark the end. Progress lives in the save,
 * and whether the whole game's tutorial is done lives in the host. The overlay is looked up once;
 * without it no listener is bound, so the code behind the buttons may use it unchecked.
 */
#include "level/Tutorial.h"

namespace nimbo {
namespace {

constexpr int kFirstStep = 2;
constexpr int kPastLastStep = 5;
constexpr int kFinishing = 15;
constexpr int kFinished = 16;

}  // namespace

Tutorial::Tutorial(Stage& stage, LevelHost& host, Scenes& scenes, LevelSave& save)
    : host_(host), scenes_(scenes), save_(save), scope_(stage), overlay_(scenes.gameMc().find("Tutorial")) {
  if (overlay_ == nullptr) return;
  scope_.on(*overlay_, Touch::Tap, [this](const TouchEvent& event) {
    if (event.target.name() == "Btn") tutFun();
  });
  scope_.on(scenes.at("Tut_confirm.yes"), Touch::Tap, [this] { answer(true); });
  scope_.on(scenes.at("Tut_confirm.no"), Touch::Tap, [this] { answer(false); });
  // The finish button gives the same answer as declining, which reports the tutorial completed to
  // the host.
  scope_.on(scenes.at("Tut_finish.yes"), Touch::Tap, [this] { answer(false); });
}

void Tutorial::setStep(int step) {
  save_.set("puzzlesolved20", step);
  if (offered()) overlay_->gotoAndStop(step);
}

void Tutorial::tutFun() {
  setStep(step() + 1);
  // A tap at step 4 saves 5 and ends the steps; `running` is false from then on.
  if (step() < kPastLastStep) return;
  overlay_->gotoAndStop(kFinished);
  overlay_->hide();
  save_.set("puzzlesolved16", true);
}

void Tutorial::ask() {
  if (offered() && !save_.flag("puzzlesolved15")) scenes_.at("Tut_confirm").show();
}

void Tutorial::answer(bool guided) {
  hide();
  save_.set("puzzlesolved15", true);
  if (guided) {
    save_.set("tut_use", 1);
    setStep(kFirstStep);
    overlay_->show();
  } else {
    overlay_->gotoAndStop(kFinished);
    host_.TutCompleted();
  }
}

void Tutorial::tut_finish() {
  if (!offered()) return;
  hide();
  overlay_->gotoAndStop(kFinishing);
  scenes_.at("Tut_finish").show();
}

void Tutorial::hide() {
  if (overlay_ == nullptr) return;
  for (const char* name : {"Tutorial", "Tut_confirm", "Tut_finish"}) scenes_.at(name).hide();
}

void Tutorial::enterFirstRoom() {
  if (!offered()) return;
  setStep(kFirstStep);
  overlay_->setVisible(running());
  save_.set("puzzlesolved15", true);
}

std::optional<Move> Tutorial::nextMove() const {
  for (const char* path : {"Tut_finish.yes", "Tut_confirm.no", "Tutorial.Btn"}) {
    if (scenes_.findShown(path) != nullptr) return Move::tap(path);
  }
  return std::nullopt;
}

}  // namespace nimbo
