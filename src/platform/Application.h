#pragma once

#include "platform/display/Stage.h"

namespace nimbo {

/// What a front end runs: a stage to show and touch, and the events of its life.
class Application {
 public:
  virtual ~Application() = default;

  virtual Stage& stage() = 0;
  virtual void back() = 0;
  virtual void background() = 0;
  virtual void foreground() = 0;
  /// Goes to the background, which saves, and quits.
  virtual void close() = 0;
};

}  // namespace nimbo
