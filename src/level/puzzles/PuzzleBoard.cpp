/*
 * Connects the clips of a board with a puzzle: a tap becomes a move, and the new state is shown
 * again in full through the looks of its rules. tapped() plays the move first and then animates,
 * so the puzzle is always ahead of what is on the stage. show() notes when the pieces will be at
 * rest, and nextMove() waits for that.
 */
#include "level/puzzles/PuzzleBoard.h"

#include <cmath>

namespace nimbo {
namespace {

constexpr Millis kMoveTime = 270ms;
constexpr Millis kResetTime = 400ms;
constexpr Millis kSettleTime = 100ms;
constexpr Millis kDemonstrationBeat = 700ms;
constexpr Millis kCelebrationTime = 1600ms;

/// Plays the flash of a control that has one.
void flash(Clip& control) {
  if (Clip* light = control.find("flash")) light->gotoAndPlay(2);
}

// The pose a tween would end in: whatever it leaves out stays as it is now.
Pose poseOf(const Clip& piece, const TweenTo& to) {
  const Pose& now = piece.pose();
  return {to.x.value_or(now.x),
          to.y.value_or(now.y),
          to.scale.value_or(now.scaleX),
          to.scale.value_or(now.scaleY),
          to.rotation.value_or(now.rotation),
          to.alpha.value_or(now.alpha)};
}

}  // namespace

PuzzleBoard::PuzzleBoard(Stage& stage, Clip& board, Puzzle& puzzle, Events events)
    : board_(board.ptr()), puzzle_(puzzle), events_(std::move(events)), scope_(stage), demonstration_(stage) {
  show(0ms);
  const auto& controls = puzzle_.rules().controls();
  for (int move = 0; move < std::ssize(controls); ++move) {
    if (Clip* control = board.find(controls[move])) {
      // The index of a control is its move, so the order of controls() matters here.
      scope_.on(*control, Touch::Tap, [this, move, control] { tapped(move, *control); });
    }
  }
  if (Clip* lamps = board.find("victory"); lamps && puzzle_.solved()) lamps->gotoAndStop(lamps->length());
  demonstrate();
}

void PuzzleBoard::reset() {
  if (puzzle_.solved()) return;
  puzzle_.reset();
  events_.sound("gears");
  show(kResetTime);
  demonstrate();
}

// Unlike a solving tap, this calls neither events_.solved nor events_.celebrated.
void PuzzleBoard::skip() {
  if (puzzle_.solved()) return;
  puzzle_.finish();
  show(kResetTime);
  celebrate();
}

Move PuzzleBoard::nextMove() const {
  if (puzzle_.solved() || scope_.now() < restsAt_) return Move::wait();
  // Solved afresh from the current state, so it holds whatever was tapped before.
  return Move::tap(board_->name() + '.' + puzzle_.rules().controls().at(puzzle_.solution().at(0)));
}

void PuzzleBoard::tapped(int move, Clip& control) {
  if (puzzle_.solved()) return;
  const auto step = puzzle_.play(move);
  if (!step) return refuse(control);
  events_.sound(step->sound);
  flash(control);
  show(kMoveTime);
  if (!puzzle_.solved()) return demonstrate();
  celebrate();
  // Set before the call below, after which this board may no longer exist.
  scope_.after(kCelebrationTime, events_.celebrated);
  Action(events_.solved)();  // A copy, since the answer may be to drop this board.
}

void PuzzleBoard::refuse(Clip& control) {
  events_.sound("clank");
  if (Clip* mark = board_->find("refusal")) {
    mark->moveTo(mark->parent()->toStage().unmap(control.bounds().centre()));
    mark->gotoAndPlay(2);
  }
}

void PuzzleBoard::show(Millis duration) {
  // After a move that is 270 + 100 = 370 ms from now.
  restsAt_ = scope_.now() + duration + kSettleTime;
  for (const PieceLook& look : puzzle_.rules().looks(puzzle_.state())) {
    if (Clip* piece = board_->find(look.clip)) showPiece(*piece, look, duration);
  }
}

void PuzzleBoard::showPiece(Clip& piece, const PieceLook& look, Millis duration) {
  if (look.frame) piece.gotoAndStop(*look.frame);
  if (look.number) piece.setText(*look.number);

  TweenTo to{.scale = look.scale, .alpha = look.alpha, .ease = Ease::InOut};
  const Clip* slot = look.slot.empty() ? nullptr : board_->find(look.slot);
  if (slot || look.shift) {
    // Without a slot, the shift counts from the origin of the piece's parent.
    const Point base = slot ? slot->position() : Point{};
    const Point shift = look.shift.value_or(Point{});
    to.x = base.x + shift.x;
    to.y = base.y + shift.y;
  }
  if (look.rotation) {  // The short way round.
    // From 270 to 0 the quotient rounds to -1, so the piece turns on to 360 and not back by 270.
    to.rotation = *look.rotation - 360 * std::round((*look.rotation - piece.pose().rotation) / 360);
  }

  // Must come before the early returns, or an older tween would carry the piece away from its
  // place.
  scope_.stopTween(piece);
  const Pose pose = poseOf(piece, to);
  if (pose == piece.pose()) return;
  if (duration == 0ms) return piece.setPose(pose);
  const Clip* via = look.via.empty() ? nullptr : board_->find(look.via);
  // A piece level with the halfway clip in x goes straight there; otherwise each leg takes half
  // the time.
  if (!via || via->x() == piece.x()) return scope_.tween(piece, duration, to);
  scope_.tween(piece, duration / 2, {.x = via->x(), .y = via->y()},
               [this, &piece, to, duration] { scope_.tween(piece, duration / 2, to); });
}

void PuzzleBoard::demonstrate() {
  demonstration_.reset();
  Millis delay = 0ms;
  for (const auto& [path, sound] : puzzle_.rules().demonstration(puzzle_.state())) {
    // The first beat comes after 700 ms, when the pieces have settled. Path and sound are copied,
    // since the callback outlives this loop.
    demonstration_.after(delay += kDemonstrationBeat, [this, path = path, sound = sound] {
      if (Clip* control = board_->find(path)) flash(*control);
      events_.sound(sound);
    });
  }
}

void PuzzleBoard::celebrate() {
  demonstration_.reset();
  // Waits until the piece of the last move has arrived.
  scope_.after(kMoveTime, [this] {
    events_.sound("solved");
    if (Clip* victory = board_->find("victory")) victory->gotoAndPlay(2);
  });
}

std::string PuzzleBoard::hint(std::string_view name) const {
  Clip* text = board_->find(name);
  if (!text) return {};
  text->showLanguage();
  return text->text();
}

}  // namespace nimbo
