#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "bench/Figures.h"
#include "platform/display/Geometry.h"

namespace nimbo::bench {

/// One picture that the game put on screen, as its picture log tells it.
struct Picture {
  Clock::time_point up;           ///< When it was on screen.
  std::chrono::nanoseconds took;  ///< From the process waking to then.
  std::string screen;
  std::string scene;  ///< "-" without a level.

  Clock::time_point woken() const { return up - took; }
};

/// The game in its window, started with a picture log and sound mixed into SDL's disk driver, which
/// writes the samples to /dev/null. The window is driven with a real pointer through the X server.
class WindowedGame {
 public:
  /// Starts `nimbovale` from the build folder and notes the moment just before.
  WindowedGame(const std::filesystem::path& build, const GameOptions& options);
  /// Ends it as the system does, by SIGTERM, and waits for it.
  ~WindowedGame();
  WindowedGame(const WindowedGame&) = delete;
  WindowedGame& operator=(const WindowedGame&) = delete;

  pid_t process() const { return process_; }
  Clock::time_point launched() const { return launched_; }

  /// The log so far.
  std::vector<Picture> pictures() const;
  /// The first picture that satisfies `holds`, waiting up to `patience` for it; throws without.
  Picture waitFor(const std::function<bool(const Picture&)>& holds, std::chrono::seconds patience,
                  const std::string& what) const;

  /// A left click at a point of the stage, which is the window's own size.
  void click(Point at);
  /// Presses, moves over `steps` moves about a 60th of a second apart, and lets go.
  void drag(Point from, Point to, int steps);
  /// Presses and lets go a tenth of a second later.
  void hold(Point at);

 private:
  static void pointer(const std::string& actions);

  std::filesystem::path log_;
  std::filesystem::path messages_;
  Clock::time_point launched_;
  pid_t process_ = 0;
  std::string window_;
};

}  // namespace nimbo::bench
