#include "progression/economy/VideoPayout.h"

namespace nimbo {
namespace {

constexpr Millis kResumeDelay = 100ms;

}  // namespace

void VideoPayout::WatchVideoSuccess() {
  if (shop_.showsKeys()) {
    wallet_.addKeys(1);
  } else if (host_.screen() == Screen::GamePage && !shop_.isOpen()) {
    // Asked for from the hint panel: the coin may already pay for the hint.
    wallet_.addCoins(1);
    hints_.hide();
    hints_.awaitCoins(PendingStep::PENDING_HINT_PANEL);
    till_.checkYouHaveEnoughCoins();
  } else if (shop_.isOpen() || hints_.isOpen()) {
    wallet_.addCoins(1);
  } else {
    wallet_.updateCoins();
  }
  scope_.after(kResumeDelay, [this] {
    wallet_.updateCoins();
    if (hints_.isOpen()) hints_.awaitCoins(PendingStep::PENDING_HINT_PANEL);
    till_.checkYouHaveEnoughCoins();
    AutoSave();
  });
}

}  // namespace nimbo
