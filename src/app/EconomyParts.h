/*
 * Declares the economy area as one struct with public components, which the areas built later
 * connect to directly. The constructor builds the components, then wires help and adverts in two
 * separate steps.
 */
#pragma once

#include "app/ProgressionParts.h"
#include "app/ShellParts.h"
#include "progression/economy/ProgressReward.h"
#include "progression/economy/SkipDesk.h"
#include "progression/economy/SolutionDesk.h"
#include "progression/economy/VideoPayout.h"
#include "services/adverts/Interstitials.h"
#include "services/adverts/RewardedVideos.h"
#include "services/providers/HouseAdverts.h"

namespace nimbo {

/// Paid help, the coin shop, and the adverts that bring coins or come before a level.
struct EconomyParts {
  EconomyParts(ShellParts& shell, ProgressionParts& progression);

  // Members are built in this order, and later ones take earlier ones: `till` needs `shop`, the
  // desks need `till`, and `payout` needs `shop`, `hints` and `till`.
  CoinShop shop;
  Till till;
  HintDesk hints;
  SkipDesk skips;
  SolutionDesk solutions;
  VideoPayout payout;
  ProgressReward progressReward;

  // Must stay above `houseAdverts` and `advertManager`, which are built from it.
  LocalConsent localConsent;
  HouseAdverts houseAdverts;
  AdvertManager advertManager;
  Interstitials interstitials;
  RewardedVideos videos;

 private:
  void wireHelp(ProgressionParts& progression);
  void wireAdverts(ShellParts& shell, ProgressionParts& progression);
};

}  // namespace nimbo
