#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "drive/Finger.h"
#include "drive/HeadlessDevice.h"
#include "drive/LevelPlayer.h"
#include "platform/display/Renderer.h"

namespace nimbo {

/// The whole game without a window, on a clock that only commands move. What cannot be done throws
/// `DriveError`. Destroying it saves nothing, like a power cut.
class Driver {
 public:
  explicit Driver(const GameOptions& options, Millis startDate = today());

  void wait(Millis time);
  /// Lets time pass until `holds`; `what` goes into the error after a minute of game time.
  void until(const std::function<bool()>& holds, const std::string& what);
  void untilScreen(const std::string& label);
  void untilScene(const std::string& label);
  void untilShown(const std::string& path);

  void tap(std::string_view path);
  void press(std::string_view path);
  void release();
  void drag(std::string_view from, std::string_view to);
  void back();
  void background();
  void foreground();
  void close();
  /// Plays the loaded level; it must not outlive that.
  LevelPlayer levelPlayer();
  Playthrough solve() { return levelPlayer().solve(); }
  void monkey(unsigned seed, unsigned count) { levelPlayer().monkey(seed, count); }

  std::string screen() const { return game_.screenLabel(); }
  /// The scene of the loaded level, if there is one.
  std::optional<std::string> scene() const;
  bool running() const { return device_.running(); }
  /// Null when there is none.
  Clip* clip(std::string_view path);
  bool shown(std::string_view path);
  std::string text(std::string_view path);
  Value field(std::string_view key) const { return game_.field(key); }

  /// All that left the game since the last call, oldest first.
  std::vector<Outgoing> events();
  /// The loops that are playing.
  std::vector<std::string> music() const;
  const Bitmap& picture();
  void shot(const std::filesystem::path& file);

  Game& game() { return game_; }
  Finger& finger() { return finger_; }
  Millis now() const { return device_.scheduler().now(); }

 private:
  /// Does something to the running game, then runs what that made due at once.
  void act(const Action& action);
  /// Moves the clock to the next timer, but not past `limit`.
  void step(Millis limit);

  HeadlessDevice device_;
  Game game_;
  Finger finger_;
  std::optional<Renderer> renderer_;
};

}  // namespace nimbo
