/*
 * Builds the cards anew on each entry and turns unlocked achievements into coins. Lists in the
 * save steer a card: `Arr_achieveFin` unlocks it and `Arr_isAchieveGet` marks it claimed.
 * `showCard` derives the frame from them, `touchCard` reads that frame to decide whether a claim
 * may start, and `AchieveSuccess` pays after a short delay. Handlers on the cards belong to the
 * screen's scope, but pending claims belong to `claims_`, which is tied to the stage.
 */
#include "progression/achievements/AchievementsScreen.h"

#include "progression/achievements/Achievements.h"

namespace nimbo {
namespace {

constexpr int kCardCount = 24;
constexpr int kCoinsPerClaim = 2;
constexpr std::array kPagePositions = {-24.0, -472.0, -906.0, -1356.0, -1797.0, -2094.0};
constexpr Millis kPageTurn = 1200ms;
constexpr Millis kClaimDelay = 300ms;

enum CardFrame { kLocked = 1, kClaimable, kClaimed };
constexpr int kCoinSoundFrame = 3;

std::string cardName(int id) { return "fmc" + std::to_string(id); }
/// The mark lies under the card, and shows once that is claimed.
std::string markName(int id) { return "a" + std::to_string(id); }

}  // namespace

AchievementsScreen::AchievementsScreen(HostRoot& host, MainSave& save, Sounds& sounds, Wallet& wallet)
    : host_(host), save_(save), sounds_(sounds), wallet_(wallet), claims_(host.stage()) {
  host_.entered(Screen::Achieve).connect([this] { enter(); });
  wallet_.changed.connect([this] {
    if (isShown()) showBalance();
  });
}

void AchievementsScreen::enter() {
  host_.makePanel("achieve_mc", "LMKmc1", "mcContent");
  Scope& scope = host_.screenScope();
  scope.on(at("close_btn"), Touch::Press, [this] {
    sounds_.btnSoundFun();
    host_.show(Screen::Title);
  });
  scope.on(at("Ar_Left"), Touch::Tap, [this] { turnPage(-1); });
  scope.on(at("Ar_Right"), Touch::Tap, [this] { turnPage(1); });
  for (int id = 1; id <= kCardCount; ++id) showCard(id);
  // Writes what `showCard` has just added to `Arr_isAchieve`.
  save_.MainStorage();

  page_ = 0;
  at("mcContainer").setY(kPagePositions.front());
  showArrows();
  showBalance();
}

void AchievementsScreen::showCard(int id) {
  Clip& card = at(cardName(id));
  const bool unlocked = save_.Arr_achieveFin.contains(id);
  const bool claimed = save_.Arr_isAchieveGet.contains(id);
  if (unlocked) save_.Arr_isAchieve.addOnce(id);
  card.gotoAndStop(claimed ? kClaimed : unlocked ? kClaimable : kLocked);
  card.setVisible(!claimed);
  for (Clip* clip : {&card, &at(markName(id))}) clip->setArguments({std::to_string(achievementLevel(id))});
  card.at("Rtxt").setText(kCoinsPerClaim);

  Scope& scope = host_.screenScope();
  scope.on(card, Touch::Press, [this, id] { touchCard(id); });
  scope.onFrame(card.at("Animmc"), kCoinSoundFrame, [this] { sounds_.Playsound1("coinsnd1"); });
}

void AchievementsScreen::showBalance() { at("coins_mc.txtCoins").setText(wallet_.totalCoins()); }

void AchievementsScreen::showArrows() {
  at("Ar_Left").setVisible(page_ > 0);
  at("Ar_Right").setVisible(page_ + 1 < std::ssize(kPagePositions));
}

void AchievementsScreen::turnPage(int step) {
  sounds_.btnSoundFun();
  page_ += step;
  for (int id = 1; id <= kCardCount; ++id) showCard(id);
  // Touches stay off until the arrows match the new page. They change only when the slide ends, so
  // a second tap to the right on the way to page 5 would ask for position 6, past the end of the
  // table.
  host_.at("AchieveM").setTouchable(false);
  host_.screenScope().tween(at("mcContainer"), kPageTurn, {.y = kPagePositions.at(page_)}, [this] {
    host_.at("AchieveM").setTouchable(true);
    showArrows();
  });
}

void AchievementsScreen::touchCard(int id) {
  Clip& card = at(cardName(id));
  if (card.frame() != kClaimable) return;
  sounds_.btnSoundFun();
  card.at("Animmc").gotoAndPlay(2);
  claims_.after(kClaimDelay, [this, id] { AchieveSuccess(id); });
}

void AchievementsScreen::AchieveSuccess(int id) {
  // The card keeps its claimable frame during the delay, so two quick presses start two claims;
  // only the first adds the id and pays. The id goes in before the coins, so that the write made
  // by `addCoins` holds both.
  if (!save_.Arr_isAchieveGet.addOnce(id)) return;
  wallet_.addCoins(kCoinsPerClaim);
  // The coins are paid by now; the cards can be redrawn only while their screen is up.
  if (!isShown()) return;
  showCard(id);
  at(markName(id)).gotoAndStop("a3");
}

}  // namespace nimbo
