#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "level/LevelContract.h"
#include "platform/storage/Storage.h"
#include "shell/save/MainSave.h"
#include "walkthrough/Walkthrough.h"

namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw std::runtime_error("cannot read " + file.string());
  return (std::ostringstream() << stream.rdbuf()).str();
}

/// From the title through the level map until the level is on show.
void startLevel(nimbo::Driver& game, int level) {
  game.untilScreen("Title");
  game.tap("Titlepanel.start_mc");
  game.untilScreen("gameselection");
  game.tap(level <= 30 ? "ch1" : level <= 70 ? "ch2" : "ch3");
  for (int page = 0; page < (nimbo::numberInChapter(level) - 1) / 10; ++page) {
    game.tap("levelpanel.nxt");
    game.wait(std::chrono::milliseconds(600));
  }
  game.tap("levelpanel.a" + std::to_string(level));
  game.until([&] { return game.scene().has_value(); }, "the level");
}

/// The level file of a level: the first ships with the game, the others are published on the site.
fs::path levelFile(const fs::path& build, int level) {
  const std::string name = "Nimbo_" + std::to_string(level) + ".zip";
  return level == 1 ? build / "share/nimbovale" / name : build / "site/levels" / name;
}

/// Level 1, and those whose files the site publishes.
std::vector<int> allLevels(const fs::path& build) {
  std::vector<int> levels{1};
  for (int level = 2; level <= nimbo::kLevelCount; ++level) {
    if (fs::exists(levelFile(build, level))) levels.push_back(level);
  }
  return levels;
}

/// A page is played from the program, the level file and the packages of the game, and needs playing
/// again when one of them has changed.
bool upToDate(const fs::path& build, int level) {
  const fs::path page = build / "site/walkthrough" / (std::to_string(level) + ".html");
  const fs::path packages = build / "share/nimbovale";
  const std::vector<fs::path> sources = {"/proc/self/exe", levelFile(build, level),
                                         packages / "Nimbo_CUI.zip", packages / "host.zip"};
  return fs::exists(page) && std::ranges::all_of(sources, [&](const fs::path& source) {
           return fs::last_write_time(source) < fs::last_write_time(page);
         });
}

/// Plays the level as a player who has been to the title before and needs no tutorial, on a device
/// without services, whose level files come from the site on this machine.
int publish(const fs::path& build, int level) {
  std::string temporary = (fs::temp_directory_path() / "nimbovale-walkthrough-XXXXXX").string();
  if (mkdtemp(temporary.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  const fs::path home = temporary;
  const nimbo::GameOptions options{.storage = home / "storage",
                                   .config = home / "settings.toml",
                                   .resources = build / "share/nimbovale",
                                   .site = build / "site"};
  fs::create_directories(options.storage);
  std::ofstream(*options.config) << "[services]\nadverts = false\ngame_services = false\npush = false\n";
  nimbo::Storage(options.storage)
      .writeMap(nimbo::MainSave::kFileName, nimbo::makeMap({{"tcoin", 10},
                                                            {"ReadPrivacy", true},
                                                            {"IEntered", true},
                                                            {"SessionNumber", 1},
                                                            {"Tutvar", true}}));
  int steps = 0;
  {
    nimbo::Driver game(options);
    startLevel(game, level);
    const nimbo::Package texts = nimbo::Package::fromBytes(contentOf(options.resources / "host.zip"));
    steps = nimbo::writeWalkthrough(game, level, texts, build / "site/walkthrough");
  }
  fs::remove_all(home);
  return steps;
}

}  // namespace

int main(int argc, char** argv) try {
  fs::path build = BUILD_FOLDER;
  std::vector<int> levels;
  bool all = false;
  CLI::App app("Plays levels of Nimbo Vale by their own solutions and publishes those as pages of the site.");
  app.add_option("--build", build, "The folder that holds share/ and site/");
  app.add_option("--level", levels, "A level; may be repeated")->check(CLI::Range(1, nimbo::kLevelCount));
  app.add_flag("--all", all, "Level 1 and every level that the site publishes");
  CLI11_PARSE(app, argc, argv);

  if (all) levels = allLevels(build);
  std::erase_if(levels, [&](int level) { return upToDate(build, level); });
  // Each level is played by a process of its own, as many at a time as there are cores: the game is
  // made for one thread, and the pages of a hundred levels take minutes one after another.
  const std::size_t workers = std::max(1u, std::thread::hardware_concurrency());
  std::size_t running = 0;
  bool failed = false;
  const auto reap = [&] {
    int status = 0;
    if (wait(&status) > 0) --running;
    failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
  };
  for (const int level : levels) {
    if (running == workers) reap();
    std::cout.flush();
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cannot start a process");
    if (child == 0) {
      try {
        std::cout << "walkthrough of level " << level << ": " << publish(build, level) << " steps"
                  << std::endl;
        std::_Exit(0);
      } catch (const std::exception& error) {
        std::cerr << "nimbovale-walkthrough: level " << level << ": " << error.what() << std::endl;
        std::_Exit(1);
      }
    }
    ++running;
  }
  while (running > 0) reap();
  return failed ? 1 : 0;
} catch (const std::exception& error) {
  std::cerr << "nimbovale-walkthrough: " << error.what() << '\n';
  return 1;
}
