#pragma once

#include "app/DeviceServiceParts.h"
#include "app/ProgressionParts.h"
#include "services/promotion/NewsPanel.h"

namespace nimbo {

/// The campaign for the maker's new game and the news panel that shows it with the maker's other games.
struct PromotionParts {
  PromotionParts(ShellParts& shell, ProgressionParts& progression, const DeviceServiceParts& services);

  NewGameCampaign campaign;
  NewsPanel news;
};

}  // namespace nimbo
