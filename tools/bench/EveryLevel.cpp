#include "bench/EveryLevel.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "bench/Figures.h"
#include "bench/PlayerFolder.h"
#include "drive/Driver.h"
#include "drive/MapWays.h"
#include "level/LevelContract.h"
#include "platform/storage/Storage.h"
#include "shell/save/MainSave.h"

namespace nimbo::bench {
namespace {

constexpr int kLevels = 100;
constexpr int kFirstRound = 10;
constexpr Millis kFrame = 1000ms / kFrameRate;
/// Achievements come this late after a level's end, and must not land on the next level's first touches.
constexpr Millis kAfterEnd = 6500ms;

/// To the title screen, and from there to the map.
void toTheMap(Driver& game) {
  game.untilScreen("Title");
  game.tap("Titlepanel.start_mc");
  game.untilScreen("gameselection");
}

void untilLevel(Driver& game) {
  game.until([&] { return game.scene() || game.shown("advert"); }, "the level");
  clearPopUps(game);
  game.until([&] { return game.scene().has_value(); }, "the level");
}

/// Plays the loaded level to its end, as the driver's `solve` does, with a picture at every frame.
void playTimed(Driver& game, EveryLevelFigures& figures) {
  const Level& level = *game.game().level();
  std::optional<Stopwatch> released;
  std::string sceneBefore;
  const auto frames = [&](Millis time) {
    if (released) {
      game.game().stage().scheduler().runUntil(game.now());
      if (level.scene() != sceneBefore) {
        game.picture();
        figures.sceneTaps.add(*released);
        figures.slowestSceneTap.note(
            figures.sceneTaps.real.back(),
            "level " + std::to_string(game.field("ssst").toInt()) + ", scene " + level.scene());
      }
      sceneBefore = level.scene();
      released.reset();
    }
    for (Millis left = time; left > 0ms; left -= kFrame) {
      game.wait(std::min(left, kFrame));
      game.picture();
      if (level.scene() != sceneBefore) ++figures.laterSceneChanges;
      sceneBefore = level.scene();
    }
  };
  LevelPlayer player(game.game().stage(), *game.game().level(), frames);
  player.finger().releasing = [&] {
    sceneBefore = level.scene();
    released.emplace();
  };
  player.solve();
}

void playAll(const std::filesystem::path& build, PlayerFolder& folder, EveryLevelFigures& figures) {
  Driver game(folder.options);
  toTheMap(game);
  chooseOnTheMap(game, 1);
  untilLevel(game);
  for (int level = 1; level <= kLevels; ++level) {
    if (game.field("ssst").toInt() != level)
      throw std::runtime_error("level " + std::to_string(level) + " was not loaded");
    playTimed(game, figures);
    game.wait(kAfterEnd);
    clearPopUps(game);
    figures.levels = level;
    if (level == kFirstRound) figures.afterTen = memoryOf(kThisProcess);
    if (level == kLevels) break;
    if (level > 1 &&
        !std::filesystem::exists(build / "site/levels" / ("Nimbo_" + std::to_string(level + 1) + ".zip"))) {
      throw std::runtime_error("the site has no level " + std::to_string(level + 1));
    }
    game.tap("mcGameCong.next_btn");
    // The last level of a chapter leads back to the map, from which the next chapter is chosen.
    game.until([&] { return game.scene() || game.shown("advert") || game.screen() == "gameselection"; },
               "the next level or the map");
    if (!game.scene() && !game.shown("advert")) chooseOnTheMap(game, level + 1);
    untilLevel(game);
  }
  figures.afterAll = memoryOf(kThisProcess);
  figures.mainSave = Storage(folder.options.storage).read(MainSave::kFileName).value_or("");
}

/// Level 1 travels with the game and plays its loading bar first; the others load from their cached copies.
void loadCached(PlayerFolder& folder, EveryLevelFigures& figures) {
  for (int level = 2; level <= kLevels; ++level) {
    Driver game(folder.options);
    toTheMap(game);
    turnToLevel(game, level);
    const Stopwatch tapped;
    game.tap("levelpanel.a" + std::to_string(level));
    untilLevel(game);
    game.picture();
    figures.cachedLoads.add(tapped);
  }
}

}  // namespace

EveryLevelFigures playEveryLevel(const std::filesystem::path& build) {
  EveryLevelFigures figures;
  PlayerFolder folder(build);
  playAll(build, folder, figures);
  loadCached(folder, figures);
  return figures;
}

}  // namespace nimbo::bench
