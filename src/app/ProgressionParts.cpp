/*
 * Builds the components that take the player from the map through a level and back, and connects
 * them. A chosen level, or a locked one that has been opened, goes to `flow`; the loader turns a
 * package into a level and hands it to `flow` as well. Completion then fans out to the level
 * files, the rating prompt and the achievements.
 */
#include "app/ProgressionParts.h"

#include "level/LevelFactory.h"

namespace nimbo {

// The order of the members matters: `flow` takes `map`, `completion` takes `flow`, and `levelHost`
// takes both.
ProgressionParts::ProgressionParts(ShellParts& shell)
    : wallet(shell.save),
      achievements(shell.host, shell.save, shell.sounds),
      achievementsScreen(shell.host, shell.save, shell.sounds, wallet),
      rating(shell.host, shell.save, shell.sounds, shell.links, shell.contactPanels, shell.analytics),
      gift(shell.host, shell.save),
      map(shell.host, shell.save, shell.sounds, wallet),
      lockedLevel(shell.host, shell.save, shell.sounds, wallet),
      files(shell.options.resources, shell.storage, shell.save),
      flow(shell.host, shell.save, shell.blocks, shell.sounds, map, shell.analytics),
      completion(shell.host, shell.save, shell.sounds, flow, shell.linkConfirm, shell.device,
                 shell.settings.links, shell.analytics),
      levelHost(shell, wallet, flow, completion, achievements, rating),
      loader(shell.host, shell.save, shell.sounds, files, shell.http, shell.settings.servers, shell.analytics,
             [this, &shell](const Package& package) {
               // Runs when the loader delivers a package, so the level number is the one in the
               // save at that moment. The level gets `levelHost` as its view of the game.
               flow.loadComple(
                   makeLevel(package, shell.save.ssst(), shell.stage, levelHost, shell.host.commonObj()));
             }) {
  shell.host.entered(Screen::Declaration).connect([this, &shell] {
    files.levelVersionCheckFun(shell.http, shell.settings.servers.levelsFallback);
  });

  map.openLevelChosen.connect([this] { flow.GameLoaded(); });
  map.lockedLevelChosen.connect([this] { lockedLevel.offer(); });
  map.share_btnFun.connect([this] { levelHost.share_btnFun(); });
  map.ContactFun2.connect([&shell] { shell.contactPanels.ContactFun2(); });
  // An opened level continues just like one that was never locked. DeviceServiceParts listens to
  // the same signal for its network check.
  lockedLevel.opened.connect([this] { flow.GameLoaded(); });

  // A level that arrives while the game is paused waits for the continue button like any other, and
  // one that arrives under the exit panel turns its question into leaving the level.
  flow.handedOver.connect([this, &shell] {
    if (shell.lifeCycle.isPaused()) shell.lifeCycle.deActivate();
    shell.exitPanel.exit_viewfun();
    achievements.placePopUp();
  });
  // The pop-up is placed anew both when a level arrives and when it is left.
  flow.levelLeft.connect([this] { achievements.placePopUp(); });
  shell.exitPanel.leavingLevel.connect([this] { flow.MainMenu1(); });
  // The wallet can also change with no level loaded, as on the map, so the pointer is tested
  // first.
  wallet.changed.connect([&shell] {
    if (Level* level = shell.host.level()) level->updateCoins();
  });
  completion.completed.connect([this](int level) {
    files.DeleteFileCheck(level);
    rating.RateStrategy(level);
    achievements.levelCompleted(level);
  });
}

}  // namespace nimbo
