#pragma once

#include <algorithm>

#include "level/common/CommonCode.h"
#include "level/common/HeadUpDisplay.h"

namespace nimbo {

/// Counts the seconds of play, which decide the stars. A tick during a pause is lost, not deferred.
class PlayTimer {
 public:
  PlayTimer(Stage& stage, const CommonCode& common, LevelSave& save, HeadUpDisplay& display)
      : common_(common), save_(save), display_(display), scope_(stage) {}

  int timeCount() const { return std::max(0, save_.number("timeCount")); }

  /// Starts counting, in place of any timer that runs.
  void start() {
    stop();
    display_.showTime(save_.saved() ? clockText(timeCount()) : "0:0");
    scope_.every(1s, [this] { timerfun(); });
  }
  void stop() { scope_.reset(); }

 private:
  void timerfun() {
    if (common_.pausevar) return;
    save_.set("timeCount", timeCount() + 1.0);
    save_.markSaved();
    display_.showTime(clockText(timeCount()));
  }

  const CommonCode& common_;
  LevelSave& save_;
  HeadUpDisplay& display_;
  Scope scope_;
};

}  // namespace nimbo
