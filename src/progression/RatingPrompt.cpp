/*
 * Opens the first of two panels when a level number is a multiple of five, and wires the buttons
 * of both once, in the constructor. A press hides its own panel before its step runs, so the step
 * is free to show the next one.
 */
#include "progression/RatingPrompt.h"

namespace nimbo {
namespace {

constexpr int kLevelsBetweenQuestions = 5;

}  // namespace

RatingPrompt::RatingPrompt(HostRoot& host, MainSave& save, Sounds& sounds, Links& links,
                           ContactPanels& contactPanels, const AnalyticsEvents& analytics)
    : save_(save),
      sounds_(sounds),
      links_(links),
      analytics_(analytics),
      FeedPanel_(host.at("FeedPanel")),
      RatePanel_(host.at("RatePanel")),
      scope_(host.stage()) {
  wire(FeedPanel_, "email_btn", [this] {
    RatePanel_.show();
    save_.Rating_already.set(true);
    save_.MainStorage();
  });
  wire(FeedPanel_, "latr_btn", [&contactPanels] { contactPanels.showContactPage(); });
  wire(RatePanel_, "loginBtn", [this] {
    save_.Rate_Now.set(true);
    openStore("RatePop_in_L" + std::to_string(save_.ssst()));
  });
  wire(RatePanel_, "closeBtn", [] {});
}

void RatingPrompt::RateStrategy(int level) {
  // Level 10 asks and level 12 does not. Of the buttons here only `email_btn` sets
  // `Rating_already`, so after `latr_btn` the question returns at the next multiple of five.
  if (save_.Rating_already() || level % kLevelsBetweenQuestions != 0) return;
  FeedPanel_.show();
  save_.starRating.set(0);
  save_.MainStorage();
}

void RatingPrompt::wire(Clip& panel, std::string_view button, Action then) {
  scope_.on(panel.at(button), Touch::Press, [this, &panel, then = std::move(then)] {
    sounds_.btnSoundFun();
    panel.hide();
    then();
  });
}

void RatingPrompt::openStore(const std::string& from) {
  analytics_.logRatingEvent(from);
  links_.Ratingfun1();
}

}  // namespace nimbo
