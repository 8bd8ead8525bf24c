#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/display/Stage.h"

namespace nimbo {

/// A command of the driver could not be carried out.
class DriveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Finds a clip by names joined with dots. The first may lie anywhere on the stage, each later one
/// anywhere below the one before. Of several matches a shown one wins, then the topmost.
Clip* findOnStage(const Stage& stage, std::string_view path);

/// The named clips at or below `from` that are visible and may take touches, down to the first button
/// or clip that takes touches as a whole on each branch.
std::vector<const Clip*> touchableNamed(const Clip& from);

/// Touches a stage as a player does, through its hit test. Throws `DriveError` for what a player
/// could not touch.
class Finger {
 public:
  /// `wait` lets game time pass during a drag; without it the stage's own scheduler is moved.
  explicit Finger(Stage& stage, std::function<void(Millis)> wait = {});

  bool canTouch(std::string_view path) const;
  void tap(std::string_view path);
  void press(std::string_view path);
  void release();
  void drag(std::string_view from, std::string_view to);

  void tapAt(Point point);
  void dragBetween(Point from, Point to);

  /// Where a tap on the clip lands.
  Point pointOn(std::string_view path) const;
  /// Where an item dragged onto the clip is let go.
  Point dropPointOn(std::string_view path) const;

  /// Told just before the finger leaves the glass, so that what a release sets going can be timed.
  std::function<void()> releasing;

 private:
  const Clip& shownClip(std::string_view path) const;

  Stage& stage_;
  std::function<void(Millis)> wait_;
};

}  // namespace nimbo
