#pragma once

#include <functional>
#include <string>

#include "platform/Device.h"
#include "progression/economy/Till.h"
#include "shell/analytics/AnalyticsEvents.h"
#include "shell/links/Links.h"
#include "shell/save/MainSave.h"

namespace nimbo {

/// Sells the walkthrough of a level and the solution of one puzzle. Each is bought once and opens
/// outside the game, then and whenever it is asked for again.
class SolutionDesk {
 public:
  SolutionDesk(HostRoot& host, Device& device, MainSave& save, Sounds& sounds, const Links& links, Till& till,
               const AnalyticsEvents& analytics);

  void deductWalkthroughCoinsEvent();
  void deductpuzzleskipEvent();
  void hide();

 private:
  struct Solution {
    Clip& panel;
    std::string link;
    int price;
    Saved<bool>& dontAsk;
    bool bought;
    Action record;
  };

  void request(const Solution& solution);
  void showPanel(const Solution& solution, int frame);
  void buyAndOpen(const Solution& solution);

  HostRoot& host_;
  Device& device_;
  MainSave& save_;
  Sounds& sounds_;
  const Links& links_;
  Till& till_;
  const AnalyticsEvents& analytics_;
  Scope scope_;
  Clip& mcWalkthrough_;
  Clip& mcPuzzlevideo_;
};

}  // namespace nimbo
