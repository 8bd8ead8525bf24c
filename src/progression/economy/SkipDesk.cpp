/*
 * Charges coins for skipping a puzzle or a whole level and answers through the caller's callback.
 * A puzzle skip that can be paid goes through without a panel, while a level skip is asked about
 * first. When coins are short, the confirm button leaves a step with the `Till` and opens the
 * shop; that step calls the same method again, which tests the balance afresh.
 */
#include "progression/economy/SkipDesk.h"

namespace nimbo {
namespace {

constexpr int REQUIRED_SKIP_PUZZLE_COINS = 5;
constexpr int REQUIRED_SKIP_LEVEL_COINS = 5;

enum PanelFrame { kEnough = 1, kShort = 2 };

}  // namespace

SkipDesk::SkipDesk(HostRoot& host, MainSave& save, Sounds& sounds, Till& till,
                   const AnalyticsEvents& analytics)
    : host_(host), save_(save), sounds_(sounds), till_(till), analytics_(analytics), scope_(host.stage()) {
  // The panels are made on entering the title screen, so `hide` and the requests must not be
  // called before that.
  host_.entered(Screen::Title).connect([this] {
    mcSkiplevelContainer_ = host_.makePanel("levelskip_mc", "Lskip", "mcSkiplevelContainer").ptr();
    mcSkipPuzzleContainer_ =
        host_.makePanel("mcSkipPuzzleContainer_mc", "Smc1", "mcSkipPuzzleContainer").ptr();
    hide();
  });
}

void SkipDesk::hide() {
  scope_.reset();
  mcSkipPuzzleContainer_->hide();
  mcSkiplevelContainer_->hide();
}

void SkipDesk::ask(Clip& container, int price, Action confirm, Action close) {
  container.show();
  till_.quote(container, price);
  for (auto [button, answer] :
       {std::pair{"btnConfirm", std::move(confirm)}, {"btnClose", std::move(close)}}) {
    scope_.on(container.at(button), Touch::Tap, [this, answer = answer] {
      sounds_.btnSoundFun();
      hide();
      answer();
    });
  }
}

void SkipDesk::deductSkipPuzzleCoins(int puzzleId, const HelpCallback& callback) {
  const int price = till_.unlessFree(REQUIRED_SKIP_PUZZLE_COINS);
  if (!till_.canPay(price)) {
    const auto fetchCoins = [=, this] {
      // `canPay` accepts a price of 0, so a skip that lands here costs the full 5.
      till_.await(PendingStep::PENDING_SKIP_PUZZLE, REQUIRED_SKIP_PUZZLE_COINS,
                  [=, this] { deductSkipPuzzleCoins(puzzleId, callback); });
      till_.openShop();
    };
    mcSkipPuzzleContainer_->at("mcSkipPuzzle").gotoAndStop(kShort);
    ask(*mcSkipPuzzleContainer_, price, fetchCoins, [] {});
    return;
  }
  // Recorded before the charge, because the charge writes the main save and so stores both
  // together.
  save_.SSKarrShownHint.addOnce(levelPuzzleKey(save_.ssst(), puzzleId));
  till_.charge(price);
  puzzleSkipped();
  callback(true);
  analytics_.logSpendPuzzleCoinsEvent(save_.ssst());
}

void SkipDesk::reduceSkip(int puzzleId, const HelpCallback& callback) {
  save_.SSKarrShownHint.addOnce(levelPuzzleKey(save_.ssst(), puzzleId));
  save_.MainStorage();
  callback(true);
}

void SkipDesk::skipThisLevel(const HelpCallback& callback) {
  const bool enough = till_.canPay(REQUIRED_SKIP_LEVEL_COINS);
  const auto confirm = [=, this] {
    // `enough` is fixed when the panel opens, so the button matches the frame on show.
    if (enough) return LeveldeductCoins(callback);
    till_.await(PendingStep::PENDING_SKIP_LEVEL, REQUIRED_SKIP_LEVEL_COINS,
                [=, this] { skipThisLevel(callback); });
    till_.openShop();
  };
  const auto close = [=, this] {
    callback(false);
    if (Level* level = host_.level()) level->SupFun();
  };
  mcSkiplevelContainer_->gotoAndStop(2);
  mcSkiplevelContainer_->at("mcSkiplevel").gotoAndStop(enough ? kEnough : kShort);
  ask(*mcSkiplevelContainer_, REQUIRED_SKIP_LEVEL_COINS, confirm, close);
}

void SkipDesk::LeveldeductCoins(const HelpCallback& callback) {
  // `Completion::recordStars` writes no stars while `levelComplete` is set, then clears both
  // flags. They are set ahead of the charge, which saves them, and of the callback.
  save_.levelComplete.set(true);
  save_.lskipvar.set(true);
  till_.charge(REQUIRED_SKIP_LEVEL_COINS);
  callback(true);
}

}  // namespace nimbo
