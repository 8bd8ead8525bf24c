/*
 * Builds sign-in and the cloud save over an optional local service, and connects them to the
 * settings screen, the title screen and the events of play. Sign-in changes flow back to the
 * settings screen, while finished levels and payouts lead to a score or an automatic save.
 */
#include "app/GameServiceParts.h"

namespace nimbo {
namespace {

// An empty file setting puts the database in the storage folder: storage `/data/nimbo` gives
// `/data/nimbo/games.sqlite`. A path that is set is used as it stands.
std::unique_ptr<LocalGameServices> localServices(ShellParts& shell) {
  const Settings::Services& services = shell.settings.services;
  if (!services.gameServices) return nullptr;
  const std::filesystem::path file = services.gameServicesFile.empty()
                                         ? shell.options.storage / "games.sqlite"
                                         : std::filesystem::path(services.gameServicesFile);
  return std::make_unique<LocalGameServices>(shell.host, shell.storage, shell.device, file);
}

}  // namespace

// `local` is declared first because `signIn` and `cloud` get its raw pointer, which is null when
// game services are switched off.
GameServiceParts::GameServiceParts(ShellParts& shell, ProgressionParts& progression, EconomyParts& economy)
    : local(localServices(shell)),
      signIn(shell.host, shell.save, local.get(), shell.settings.services.leaderboard),
      cloud(shell.host, shell.save, shell.sounds, local.get(), signIn) {
  SettingsScreen& settings = shell.settingsScreen;
  settings.login.connect([this] { signIn.signIn(); });
  settings.SwitchBetweenAccounts.connect([this] { signIn.SwitchBetweenAccounts(); });
  settings.CheckSnapShots.connect([this] { cloud.CheckSnapShots(); });
  signIn.signedInChanged.connect([&settings](bool signedIn) { settings.setSignedIn(signedIn); });
  shell.titleScreen.showLeaderBoard.connect([this] { signIn.showLeaderBoard(); });

  // The cloud check of `cloudCheckDue` waits for a probe of the network (DeviceServiceParts).
  signIn.cloudCheckDone.connect([this] { cloud.setAutoCheck(false); });

  // The level number is not used; a score is submitted only while the player is signed in.
  progression.completion.completed.connect([this](int) {
    if (signIn.isSignedIn()) signIn.submitScore();
  });
  progression.completion.autoSaveDue.connect([this] { cloud.AutoSave(); });
  progression.flow.autoSaveDue.connect([this] { cloud.AutoSave(); });
  economy.payout.AutoSave.connect([this] { cloud.AutoSave(); });
}

}  // namespace nimbo
