/*
 * Builds the new-game campaign and the news panel, and ties them to moments in the shell and in
 * play. Start-up, a completed level and leaving a level each prompt the campaign; whether the new
 * game is launched flows back to the title screen and the map.
 */
#include "app/PromotionParts.h"

#include "shell/BuildInfo.h"

namespace nimbo {

// `campaign` must be built before `news`, which takes it. Both get the version from the options if
// one is set there, else the built one.
PromotionParts::PromotionParts(ShellParts& shell, ProgressionParts& progression,
                               const DeviceServiceParts& services)
    : campaign(shell.host, shell.save, shell.sounds, shell.device, shell.http, shell.storage, shell.classes,
               shell.settings.servers, shell.analytics,
               shell.options.version.value_or(std::string(kVersion))),
      news(shell.host, shell.save, shell.sounds, shell.device, shell.links, shell.analytics, campaign,
           shell.options.version.value_or(std::string(kVersion))) {
  // Asks the update notice at each call, so the panel sees its current answer rather than one
  // copied at start-up.
  news.version1 = [&notice = services.updateNotice] { return notice.version1(); };
  shell.host.entered(Screen::Preloader).connect([this] { campaign.newGamePromotion1(); });
  shell.bootChain.packagesLoaded.connect([this] { campaign.newgamepromotionHandler(); });
  progression.completion.newgamepromotionHandler.connect([this] { campaign.newgamepromotionHandler(); });
  shell.exitPanel.leftLevel.connect([this] { campaign.newGamePromotion(); });
  shell.linkConfirm.confirmed.connect([this] { campaign.linkConfirmed(); });
  campaign.launchRead.connect([&shell, &progression](bool launched) {
    shell.titleScreen.setNewGameLaunched(launched);
    progression.map.setNewGameLaunched(launched);
  });
  shell.titleScreen.newsclicked.connect([this] { news.NewsFun(); });
  progression.map.newsclicked.connect([this] { news.newsclicked(); });
}

}  // namespace nimbo
