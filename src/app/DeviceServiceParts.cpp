/*
 * Builds the services tied to the device and joins them by signals to the areas built before them.
 * A cloud operation asked for by an opened locked level or by sign-in goes to `connectivity`
 * first; its own signals then start the work in `games.cloud`.
 */
#include "app/DeviceServiceParts.h"

#include "shell/BuildInfo.h"

namespace nimbo {
namespace {

// Null when push is switched off in the settings, even if the options supply a service; otherwise
// the supplied one comes before the local one.
PushService* pushFor(const ShellParts& shell, LocalPush& local) {
  if (!shell.settings.services.push) return nullptr;
  return shell.options.push ? shell.options.push.get() : &local;
}

}  // namespace

// `localPush` is declared first because `push` may be handed its address.
DeviceServiceParts::DeviceServiceParts(ShellParts& shell, ProgressionParts& progression,
                                       EconomyParts& economy, GameServiceParts& games)
    : localPush(shell.host, shell.storage),
      push(shell.host, shell.save, pushFor(shell, localPush)),
      connectivity(shell.host, shell.http, shell.settings.servers.reachability),
      updateNotice(shell.host, shell.save, progression.wallet, shell.device, shell.http, shell.settings,
                   shell.options.version.value_or(std::string(kVersion))),
      shareSheet(shell.host, shell.classes, shell.device) {
  connectivity.reconnected.connect([&economy] { economy.interstitials.reload(); });
  // Cloud operations wait for a probe of the network.
  connectivity.isConnectedToGames = [&games] { return games.signIn.isConnectedToGames(); };
  progression.lockedLevel.opened.connect([this] { connectivity.CheckNetBeforeSave(); });
  connectivity.AutoSave.connect([&games] { games.cloud.AutoSave(); });
  games.signIn.cloudCheckDue.connect([this] { connectivity.CheckNetBeforeAutoSave(); });
  // The flag goes up before the check starts; GameServiceParts lowers it on `cloudCheckDone`.
  connectivity.AutoCheckSnapShot.connect([&games] {
    games.cloud.setAutoCheck(true);
    games.cloud.AutoCheckSnapShot();
  });
  shell.links.shareSheet.connect(
      [this](const std::string& text, const std::string& link) { shareSheet.open(text, link); });
}

}  // namespace nimbo
