/*
 * Sets up an installation in a temporary folder and drives the game in it from launch to a loaded
 * level. Storage and settings outlive each run, so a test can seed a save, launch, cut the run off
 * and launch again on what was left on disk. A launch must come before any step through the menus,
 * because those use the current driver. The free functions list levels for tests to loop over and
 * filter outgoing events by kind.
 */
#include "support/Player.h"

#include <filesystem>
#include <fstream>

#include "level/LevelContract.h"
#include "shell/save/MainSave.h"

namespace nimbo::test {

Player::Player(const std::string& settings) {
  options = {.storage = folder_.path() / "storage",
             .config = folder_.path() / "settings.toml",
             .resources = buildFolder() / "share/nimbovale",
             .site = buildFolder() / "site"};
  create_directories(options.storage);
  // The unnamed stream closes at the end of this statement, so the settings are on disk before any
  // launch.
  std::ofstream(*options.config) << settings;
}

void Player::seed(Map keys) const {
  keys.insert({{"tcoin", 10}, {"ReadPrivacy", true}, {"IEntered", true}, {"SessionNumber", 1}});
  Storage(options.storage).writeMap(MainSave::kFileName, makeMap(std::move(keys)));
}

Map Player::saved() const {
  const MapRef save = Storage(options.storage).readMap(MainSave::kFileName);
  // Where the read gives no save, the caller gets an empty map.
  return save ? *save : Map{};
}

Driver& Player::launch() {
  // Destroys the old run before the new one is built. The assignment alone would construct the
  // second driver while the first still had the same storage.
  driver_.reset();
  driver_ = std::make_unique<Driver>(options, date);
  return *driver_;
}

Driver& Player::toTitle() {
  Driver& game = launch();
  game.untilScreen("declaration");
  if (game.shown("privacy.langPop")) game.tap("privacy.langPop.cls");
  game.untilScreen("Title");
  return game;
}

void Player::chooseLevel(int level) {
  Driver& game = *driver_;
  game.tap("Titlepanel.start_mc");
  game.untilScreen("gameselection");
  game.tap(level <= 30 ? "ch1" : level <= 70 ? "ch2" : "ch3");
  // The map shows ten levels a page: number 10 of a chapter needs (10 - 1) / 10 = 0 turns, number
  // 11 needs one and number 25 two.
  for (int page = 0; page < (numberInChapter(level) - 1) / 10; ++page) {
    game.tap("levelpanel.nxt");
    game.wait(600ms);
  }
  game.tap("levelpanel.a" + std::to_string(level));
}

void Player::startLevel(int level) {
  chooseLevel(level);
  Driver& game = *driver_;
  // Either the level or an advert may come first, so the scene is awaited again once the advert is
  // closed.
  game.until([&] { return game.scene() || game.shown("advert"); }, "the level");
  if (game.shown("advert")) game.tap("advert.close");
  game.until([&] { return game.scene().has_value(); }, "the level");
}

std::vector<int> publishedLevels() {
  std::vector<int> levels{1};
  for (int level = 2; level <= 100; ++level) {
    if (std::filesystem::exists(buildFolder() / "site/levels" / ("Nimbo_" + std::to_string(level) + ".zip")))
      levels.push_back(level);
  }
  return levels;
}

std::vector<int> levelSpread(int digit) {
  std::vector<int> chosen;
  for (const int level : publishedLevels()) {
    // Level 1 is left out, so digit 1 starts at 11, while digit 0 gives 10, 20 and so on up to
    // 100, as far as they are published.
    if (level > 1 && level % 10 == digit) chosen.push_back(level);
  }
  return chosen;
}

ListRef openLevels() {
  List levels;
  for (int level = 1; level <= 100; ++level) levels.emplace_back(level);
  return makeList(std::move(levels));
}

std::vector<std::string> only(Outgoing::Kind kind, const std::vector<Outgoing>& events) {
  std::vector<std::string> texts;
  for (const Outgoing& event : events) {
    if (event.kind == kind) texts.push_back(event.text);
  }
  return texts;
}

}  // namespace nimbo::test
