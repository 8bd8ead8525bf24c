/*
 * Runs the commands from standard input on one driver, one answer a line, until the input ends; an
 * exception that gets this far is printed and gives exit code 1.
 */
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "drive/Commands.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

int main(int argc, char** argv) try {
  nimbo::GameOptions options = nimbo::GameOptions::besideProgram();
  CLI::App app("Plays Nimbo Vale from a script, without a window: a command a line, answered in JSON.");
  app.add_option("--storage", options.storage, "Folder of the saved game")->required();
  app.add_option("--config", options.config, "Settings file (TOML)");
  app.failure_message(
      [](const CLI::App*, const CLI::Error& error) { return error.what() + std::string("\n"); });
  CLI11_PARSE(app, argc, argv);

  // Writing to a reader that has gone would otherwise kill the process.
  std::signal(SIGPIPE, SIG_IGN);
  nimbo::Driver driver(options);
  // `endl` flushes each answer, so a script can wait for it before it sends the next command.
  for (std::string line; std::getline(std::cin, line);)
    std::cout << nimbo::runCommand(driver, line) << std::endl;
#ifdef __SANITIZE_ADDRESS__
  // The quick exit below would skip the leak check; what the game still holds is no leak.
  __lsan_do_leak_check();
#endif
  // Runs no destructors and need not flush streams, which the loop has already done.
  std::_Exit(0);
} catch (const std::exception& error) {
  std::cerr << "nimbovale-drive: " << error.what() << '\n';
  return 1;
}
