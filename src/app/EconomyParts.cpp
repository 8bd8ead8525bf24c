/*
 * Builds the shop, the help desks and the adverts, and connects them to the shell and progression
 * areas. A level's request for help arrives through `levelHost.help` and goes to the hint, skip or
 * solution desk or to the shop; paid hints and skipped puzzles are reported back to completion and
 * achievements. The shop and the hint desk share one source of rewarded videos, whose success goes
 * to the payout.
 */
#include "app/EconomyParts.h"

namespace nimbo {
namespace {

// With adverts off the advert manager gets null, even if the options supply a consent service.
// With them on, the supplied service comes before the local one.
ConsentService* consentFor(const ShellParts& shell, LocalConsent& local) {
  if (!shell.settings.services.adverts) return nullptr;
  return shell.options.consent ? shell.options.consent.get() : &local;
}

}  // namespace

EconomyParts::EconomyParts(ShellParts& shell, ProgressionParts& progression)
    : shop(shell.host, shell.save, shell.sounds, progression.wallet),
      till(shell.save, progression.wallet, shop),
      hints(shell.host, shell.save, shell.sounds, till),
      skips(shell.host, shell.save, shell.sounds, till, shell.analytics),
      solutions(shell.host, shell.device, shell.save, shell.sounds, shell.links, till, shell.analytics),
      payout(shell.host, progression.wallet, shop, hints, till),
      progressReward(shell.host, shell.save, shell.sounds, progression.wallet),
      localConsent(shell.host, shell.storage),
      houseAdverts(shell.host, shell.storage, shell.sounds, localConsent),
      advertManager(shell.host, shell.save, consentFor(shell, localConsent)),
      interstitials(shell.host, shell.save, shell.sounds, shell.lifeCycle, shell.analytics),
      videos(shell.host, shell.save, shell.lifeCycle, advertManager, shell.analytics) {
  // Running short of coins on the title screen, on the map or in a level leads to the same page of
  // the shop.
  for (Signal<>* wanted : {&shell.titleScreen.onEarnFun2, &progression.map.coinsWanted,
                           &progression.levelHost.help.store_reset}) {
    wanted->connect([this] { shop.earnCoins(CoinShop::Page::Coins); });
  }
  for (Signal<>* wanted : {&progression.map.keysWanted, &progression.lockedLevel.keysWanted}) {
    wanted->connect([this] { shop.earnCoins(CoinShop::Page::Keys); });
  }
  Completion& completion = progression.completion;
  // `UseCoinCount()` is called when the signal fires, so the reward works with the count of that
  // moment, not of the wiring.
  completion.Progress_Reward.connect(
      [this, &completion] { progressReward.Progress_Reward(completion.UseCoinCount()); });
  wireHelp(progression);
  wireAdverts(shell, progression);
}

void EconomyParts::wireHelp(ProgressionParts& progression) {
  auto& help = progression.levelHost.help;
  // Unlike `store_reset`, which asks for the coins page, this names no page of its own.
  help.earnCoins.connect([this] { shop.earnCoins(CoinShop::Page::AsLeft); });
  // The desk is bound as the object of the call and the signal's arguments follow it unchanged, so
  // each signal in `help` must keep the parameter order of the desk method bound to it.
  help.deductHintPuzzleCoins.connect(std::bind_front(&HintDesk::deductHintPuzzleCoins, &hints));
  help.reduceHint.connect(std::bind_front(&HintDesk::reduceHint, &hints));
  help.deductSkipPuzzleCoins.connect(std::bind_front(&SkipDesk::deductSkipPuzzleCoins, &skips));
  help.reduceSkip.connect(std::bind_front(&SkipDesk::reduceSkip, &skips));
  help.skipThisLevel.connect(std::bind_front(&SkipDesk::skipThisLevel, &skips));
  help.deductWalkthroughCoinsEvent.connect([this] { solutions.deductWalkthroughCoinsEvent(); });
  help.deductpuzzleskipEvent.connect([this] { solutions.deductpuzzleskipEvent(); });

  hints.paid.connect([&progression](int coins) { progression.completion.countPaidHint(coins); });
  hints.granted.connect([&progression] { progression.achievements.countHint(); });
  skips.puzzleSkipped.connect([&progression] { progression.achievements.countPuzzleSkip(); });
  // The desks and the shop outlive the level, so a pending step or an open panel has to be cleared
  // here or it would carry over to the next one.
  progression.flow.levelLeft.connect([this] {
    till.forgetPendingStep();
    hints.hide();
    skips.hide();
    solutions.hide();
    shop.hide();
  });
}

void EconomyParts::wireAdverts(ShellParts& shell, ProgressionParts& progression) {
  // The lambdas that capture `service` refer to the chosen object itself, so they stay valid after
  // this function returns. That object is either held by the shell's copy of the options or is the
  // `houseAdverts` member.
  AdvertService& service = shell.options.adverts ? *shell.options.adverts : houseAdverts;
  // The advert units are requested once the manager reports that it is initialised, not during
  // construction.
  advertManager.initialised.connect([this, &service, &units = shell.settings.services] {
    interstitials.InitInterstitials(service.interstitial(units.interstitialUnit));
    videos.InitRewarded(service.rewardedVideo(units.rewardedUnit));
  });
  shell.settingsScreen.CheckToMuteAD.connect([&service](bool muted) { service.setMuted(muted); });

  // A function rather than a signal, because the loader needs an answer. `levelMayLoad` is the way
  // back: it sends the loader on to `CheckFileValidate()`.
  progression.loader.advertComesFirst = [this] { return interstitials.comesBeforeLevel(); };
  interstitials.levelMayLoad.connect([&progression] { progression.loader.CheckFileValidate(); });
  progression.levelHost.replaying.connect([this] { interstitials.funCalGoogleVideo(); });

  shop.displayIncentivizedAd.connect([this] { videos.displayIncentivizedAd(); });
  hints.displayIncentivizedAd.connect([this] { videos.displayIncentivizedAd(); });
  videos.doWatchVideoAction.connect([this] { payout.WatchVideoSuccess(); });
  // The signal does not say who asked for the video, so both possible askers are released.
  videos.waitOver.connect([this] {
    shop.stopWaiting();
    hints.stopWaiting();
  });
}

}  // namespace nimbo
