/*
 * Grants hints for coins. `deductHintPuzzleCoins` sets the price and asks the till whether it can
 * be paid: if so, the hint is recorded and granted at once; if not, a panel quotes the price and
 * offers a video or the shop. `REQUIRED_HINT_PUZZLE_COINS_` carries the price of the latest
 * request on to the charge and to `awaitCoins`.
 */
#include "progression/economy/HintDesk.h"

#include <algorithm>

namespace nimbo {
namespace {

constexpr int kHintPrice = 1;
constexpr int kPuzzleHintPrice = 2;
constexpr int kAchievementThatEndsHintUse = 5;
constexpr int kClaimFromHintPanel = 104;

}  // namespace

HintDesk::HintDesk(HostRoot& host, MainSave& save, Sounds& sounds, Till& till)
    : host_(host), save_(save), sounds_(sounds), till_(till), scope_(host.stage()) {
  host_.entered(Screen::Title).connect([this] {
    container_ = host_.makePanel("mcHintPuzzleContainer_mc", "Hmc1", "mcHintPuzzleContainer").ptr();
    hide();
    scope_.on(*container_, Touch::Tap,
              [this](const TouchEvent& event) { mcHintPuzzleAction(event.target.name()); });
  });
}

void HintDesk::deductHintPuzzleCoins(const HelpCallback& callback, int hintId, ComeId kind) {
  const Level* level = host_.level();
  const bool inPuzzle = level != nullptr && isPuzzleLabel(level->scene());
  // A hint costs 2 in a puzzle scene and 1 elsewhere, unless the till makes it free.
  REQUIRED_HINT_PUZZLE_COINS_ = till_.unlessFree(inPuzzle ? kPuzzleHintPrice : kHintPrice);
  if (!till_.canPay(REQUIRED_HINT_PUZZLE_COINS_)) {
    // Too few coins: the request ends with the quote, and the callback is not called.
    container_->gotoAndStop(2);
    container_->show();
    till_.quote(*container_, REQUIRED_HINT_PUZZLE_COINS_, "coint");
    return;
  }
  HintdeductCoins(hintId, kind);
  callback(true);
  granted();
}

void HintDesk::HintdeductCoins(int hintId, ComeId kind) {
  // The panel of an earlier request that found too few coins may still be open.
  hide();
  noteHintUse();
  const int level = save_.ssst();
  SavedList& record = kind == ComeId::Room ? save_.SarrShownHint : save_.ZSarrShownHint;
  // A hint is charged once for each level and hint id. Asking again stops here at no cost, and the
  // caller still runs the callback and `granted`.
  if (!record.addOnce(levelPuzzleKey(level, hintId))) return;

  // In the statistics only a room hint can be free.
  paid(std::max(REQUIRED_HINT_PUZZLE_COINS_, kind == ComeId::Room ? 0 : kHintPrice));
  till_.charge(REQUIRED_HINT_PUZZLE_COINS_);
  if (Level* level = host_.level()) level->SupFun();
}

// Grants without the till: nothing is charged or recorded as shown, so it has to write the save
// itself.
void HintDesk::reduceHint(const HelpCallback& callback) {
  noteHintUse();
  save_.MainStorage();
  callback(true);
}

void HintDesk::noteHintUse() {
  // Levels are collected only until achievement 5 is unlocked; after that the list stops growing.
  if (!save_.Arr_achieveFin.contains(kAchievementThatEndsHintUse)) save_.Arr_hintUse.addOnce(save_.ssst());
}

void HintDesk::hide() {
  container_->hide();
  container_->gotoAndStop(1);
}

void HintDesk::awaitCoins(PendingStep step) {
  till_.await(step, REQUIRED_HINT_PUZZLE_COINS_, [this] {
    hide();
    if (Level* level = host_.level()) level->SupFun();
  });
}

void HintDesk::stopWaiting() {
  if (isOpen()) container_->at("pros1").gotoAndStop(1);
}

void HintDesk::mcHintPuzzleAction(const std::string& control) {
  if (control == "adbtn") {
    sounds_.btnSoundFun();
    // Set before the video is asked for, so that the origin of the claim is already in place.
    save_.claimstr.set(kClaimFromHintPanel);
    container_->at("pros1").gotoAndStop(2);
    displayIncentivizedAd();
  } else if (control == "btnConfirm" || control == "btnClose") {
    sounds_.btnSoundFun();
    hide();
    if (control == "btnClose") return;
    // The step is left with the till before the shop opens, so that it is waiting when coins
    // arrive.
    awaitCoins(PendingStep::PENDING_HINT_SHOP);
    till_.openShop();
  }
}

}  // namespace nimbo
