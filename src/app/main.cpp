#include <CLI/CLI.hpp>
#include <iostream>

#include "app/Game.h"
#include "platform/desktop/Desktop.h"
#include "shell/BuildInfo.h"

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

  // The game comes before its window, so that a start that is refused opens none.
  nimbo::Desktop desktop;
  nimbo::Game game(options, desktop);
  desktop.openWindow("Nimbo Vale", fullscreen);
  desktop.run(game);
} catch (const std::exception& error) {
  std::cerr << "nimbovale: " << error.what() << '\n';
  return 1;
}
