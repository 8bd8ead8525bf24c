#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "drive/Commands.h"

int main(int argc, char** argv) try {
  nimbo::GameOptions options = nimbo::GameOptions::besideProgram();
  CLI::App app("Plays Nimbo Vale from a script, without a window: a command a line, answered in JSON.");
  app.add_option("--storage", options.storage, "Folder of the saved game")->required();
  app.add_option("--config", options.config, "Settings file (TOML)");
  app.failure_message(
      [](const CLI::App*, const CLI::Error& error) { return error.what() + std::string("\n"); });
  CLI11_PARSE(app, argc, argv);

  std::signal(SIGPIPE, SIG_IGN);
  nimbo::Driver driver(options);
  for (std::string line; std::getline(std::cin, line);)
    std::cout << nimbo::runCommand(driver, line) << std::endl;
  std::_Exit(0);
} catch (const std::exception& error) {
  std::cerr << "nimbovale-drive: " << error.what() << '\n';
  return 1;
}
