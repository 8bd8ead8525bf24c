#include "progression/economy/VideoPayout.h"

namespace nimbo {
namespace {

constexpr Millis kResumeDelay = 100ms;

}  // namespace

void VideoPayout::WatchVideoSuccess() {
  if (shop_.showsKeys()) {
    wallet_.addKeys(1);
  } else if (shop_.isOpen()) {
    wallet_.addCoins(1);
  } else if (host_.screen() == Screen::GamePage) {
    wallet_.addCoins(1);
    hints_.hide();
    hints_.awaitCoins();
    till_.checkYouHaveEnoughCoins();
  }
  scope_.after(kResumeDelay, [this] {
    if (hints_.isOpen()) hints_.awaitCoins();
    till_.checkYouHaveEnoughCoins();
    AutoSave();
  });
}

}  // namespace nimbo
