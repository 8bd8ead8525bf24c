#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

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

}  // namespace

int main(int argc, char** argv) try {
  fs::path build = BUILD_FOLDER;
  int level = 1;
  CLI::App app("Plays a level of Nimbo Vale by its own solution and publishes that as pages of the site.");
  app.add_option("--build", build, "The folder that holds share/ and site/");
  app.add_option("--level", level, "The level")->check(CLI::Range(1, 100));
  CLI11_PARSE(app, argc, argv);

  // The page is played from the program and the packages, and needs playing again when one of them changes.
  const fs::path page = build / "site/walkthrough" / (std::to_string(level) + ".html");
  const fs::path packages = build / "share/nimbovale";
  const std::vector<fs::path> sources = {"/proc/self/exe",
                                         packages / ("Nimbo_" + std::to_string(level) + ".zip"),
                                         packages / "Nimbo_CUI.zip", packages / "host.zip"};
  if (fs::exists(page) && std::ranges::all_of(sources, [&](const fs::path& source) {
        return fs::last_write_time(source) < fs::last_write_time(page);
      })) {
    return 0;
  }

  // A player who has been to the title before and needs no tutorial, on a device without services.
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
  std::cout << "walkthrough of level " << level << ": " << steps << " steps\n";
  return 0;
} catch (const std::exception& error) {
  std::cerr << "nimbovale-walkthrough: " << error.what() << '\n';
  return 1;
}
