/*
 * Adds the bar of the play area to its container and keeps its texts up to date. Its listeners sit
 * in the bar's own scope, so they last through changes of scene. Three of the buttons are passed
 * on as signals, while the video button calls the host directly.
 */
#include "level/common/HeadUpDisplay.h"

#include <algorithm>

namespace nimbo {

// Minutes are not wrapped into hours: 605 gives "10:05" and 6000 gives "100:00".
std::string clockText(int seconds) {
  const auto twoDigits = [](int number) { return (number < 10 ? "0" : "") + std::to_string(number); };
  return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

HeadUpDisplay::HeadUpDisplay(Stage& stage, LevelHost& host, Scenes& scenes, LevelSave& save)
    : host_(host),
      save_(save),
      scope_(stage),
      mcGamePlayUI_(scenes.at("mcGamePlayUiContainer").add(host.getClass("fGamePlayUI"), "mcGamePlayUI")) {
  scope_.on(mcGamePlayUI_.at("Bg_hint"), Touch::Tap, [this] { hintPressed(); });
  scope_.on(mcGamePlayUI_.at("levelobj"), Touch::Tap, [this] { objectivePressed(); });
  scope_.on(mcGamePlayUI_.at("coinT"), Touch::Tap, [this] { coinsPressed(); });
  scope_.on(mcGamePlayUI_.at("video_hint"), Touch::Press, [this] { host_.deductWalkthroughCoinsEvent(); });
}

void HeadUpDisplay::showLevelNumber() {
  mcGamePlayUI_.at("txt24").setText(host_.walkNO());
  mcGamePlayUI_.at("bghinttxt.txt").setText(isFreeHelpLevel(host_.walkNO()) ? "0" : "1");
}

void HeadUpDisplay::showProgress(Milestones milestones) {
  // At least 1, so a level without milestones does not divide by zero. With 3 of 8 reached, 300 /
  // 8 is cut to 37, and each milestone is worth 12.5.
  const int count = std::max(1, milestones.count);
  const int percent = 100 * milestones.reached / count;
  save_.set("pcount", percent);
  save_.set("incval", 100.0 / count);
  showPercent(percent);
}

void HeadUpDisplay::showPercent(int percent) {
  mcGamePlayUI_.at("ProgressMc.Txt").setText(percent);
  mcGamePlayUI_.at("ProgressMc.lbar").gotoAndStop(percent);
}

void HeadUpDisplay::updateCoins() {
  mcGamePlayUI_.at("coinT.txtCoins").setText(host_.totalCoins());
  mcGamePlayUI_.at("art.txtCoins").setText(host_.StarBox_Count());
}

}  // namespace nimbo
