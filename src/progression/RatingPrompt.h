#pragma once

#include "shell/HostRoot.h"
#include "shell/Sounds.h"
#include "shell/analytics/AnalyticsEvents.h"
#include "shell/links/ContactPanels.h"
#include "shell/save/MainSave.h"

namespace nimbo {

/// After every fifth level `FeedPanel` asks whether the player enjoys the game. A yes leads to `RatePanel`
/// and ends the asking for good; a no leads to the contact page.
class RatingPrompt {
 public:
  RatingPrompt(HostRoot& host, MainSave& save, Sounds& sounds, Links& links, ContactPanels& contactPanels,
               const AnalyticsEvents& analytics);

  /// Asks, if the level just completed calls for it.
  void RateStrategy(int level);
  /// The rate button of a level's settings.
  void rateusFun() { openStore("Setting_Level"); }

 private:
  /// Makes a press on the button click, hide its panel and go on with `then`.
  void wire(Clip& panel, std::string_view button, Action then);
  void openStore(const std::string& from);

  MainSave& save_;
  Sounds& sounds_;
  Links& links_;
  const AnalyticsEvents& analytics_;
  Clip& FeedPanel_;
  Clip& RatePanel_;
  Scope scope_;
};

}  // namespace nimbo
