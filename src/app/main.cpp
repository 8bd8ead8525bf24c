#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/Game.h"
#include "level/LevelContract.h"
#include "platform/desktop/Desktop.h"
#include "shell/BuildInfo.h"

namespace {

/// When the environment names a file in NIMBOVALE_PICTURE_LOG, one line for each picture put on screen:
/// the steady clock when it was up and the time it took from waking, both in nanoseconds, the screen,
/// and after a tab the level's scene ("-" without one). The benchmark reads it; unset, it costs nothing.
std::function<void(std::chrono::nanoseconds)> pictureLog(const nimbo::Game& game) {
  const char* name = std::getenv("NIMBOVALE_PICTURE_LOG");
  if (name == nullptr) return {};
  const std::shared_ptr<std::FILE> file(std::fopen(name, "w"), [](std::FILE* open) {
    if (open != nullptr) std::fclose(open);
  });
  if (!file) throw std::runtime_error(std::string("cannot write ") + name);
  return [&game, file](std::chrono::nanoseconds took) {
    const auto up = std::chrono::steady_clock::now().time_since_epoch();
    const nimbo::Level* level = game.level();
    const std::string screen = game.screenLabel();
    const std::string scene = level != nullptr ? level->scene() : "";
    std::fprintf(file.get(), "%lld %lld %s\t%s\n", static_cast<long long>(up.count()),
                 static_cast<long long>(took.count()), screen.empty() ? "-" : screen.c_str(),
                 scene.empty() ? "-" : scene.c_str());
    std::fflush(file.get());
  };
}

}  // namespace

int main(int argc, char** argv) try {
  nimbo::GameOptions options = nimbo::GameOptions::besideProgram();
  bool fullscreen = false;
  CLI::App app(
      "Nimbo Vale, a room-escape adventure. The mouse is your finger, Escape the back key and F11 "
      "switches to the full screen and back.",
      "nimbovale");
  app.set_version_flag("--version", "Nimbo Vale " + std::string(nimbo::kVersion));
  app.add_option("--storage", options.storage, "Folder of the saved game")->capture_default_str();
  app.add_option("--config", options.config, "Settings file (TOML)");
  app.add_flag("--fullscreen", fullscreen, "Fill the screen");
  app.failure_message([](const CLI::App*, const CLI::Error& error) {
    return "nimbovale: " + std::string(error.what()) + "\n";
  });
  CLI11_PARSE(app, argc, argv);

  nimbo::mapLargeBlocksApart();
  // The game comes before its window, so that a start that is refused opens none.
  nimbo::Desktop desktop;
  nimbo::Game game(options, desktop);
  desktop.openWindow("Nimbo Vale", fullscreen);
  desktop.run(game, pictureLog(game));
} catch (const std::exception& error) {
  std::cerr << "nimbovale: " << error.what() << '\n';
  return 1;
}
