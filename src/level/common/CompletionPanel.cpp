/*
 * Turns the time played into stars and a score, and fills the panel of the closing scene with
 * them. `show` needs "cong" on show, as it adds the panel below that scene's "congUI"; its button
 * listeners end with the scene.
 */
#include "level/common/CompletionPanel.h"

#include <array>

#include "level/common/HeadUpDisplay.h"

namespace nimbo {

LevelResult resultOf(int seconds, bool skipped) {
  constexpr std::array kScoreByStars{1000, 2500, 5000, 10000};
  if (skipped) return {.timeValue = seconds};
  // Limits are inclusive: 600 seconds earn 3 stars and 10000 points, 601 earn 2 and 5000. Over
  // 1200 there are no stars but still 1000 points.
  const int stars = seconds <= 600 ? 3 : seconds <= 900 ? 2 : seconds <= 1200 ? 1 : 0;
  return {.starCount = stars, .timeValue = seconds, .score = kScoreByStars[stars]};
}

void CompletionPanel::show(const LevelResult& result) {
  Clip& panel = scenes_.at("congUI").add(host_.getClass("fgameCong"), "mcGameCong");
  panel.gotoAndStop(2);
  Clip& stars = panel.at("congMc.star");
  stars.setVisible(!host_.levelComplete());
  for (int star = 1; star <= 3; ++star) {
    stars.at("st" + std::to_string(star)).setVisible(star <= result.starCount);
  }
  panel.at("levelno").setText(host_.walkNO());
  panel.at("levelno1").setText(numberInChapter(host_.walkNO()));
  panel.at("timeText").setText(clockText(result.timeValue));
  updateCoins();

  Scope& scope = scenes_.scope();
  scope.on(panel.at("Homebtn"), Touch::Press, [this] { host_.GotoTitle(); });
  scope.on(panel.at("contactbtn"), Touch::Press, [this] { host_.Contact(); });
  scope.on(panel.at("sharebtn"), Touch::Press, [this] { host_.share_btnFun(); });
  scope.on(panel.at("playagnbtn1"), Touch::Tap, [this] { replayPressed(); });
}

void CompletionPanel::updateCoins() {
  // Outside the closing scene there is no panel, and this does nothing.
  if (Clip* panel = mcGameCong()) panel->at("txtCoins").setText(host_.totalCoins());
}

}  // namespace nimbo
