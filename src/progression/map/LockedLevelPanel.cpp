/*
 * Sells a locked level for keys: `offer` shows the price, and `openfunn` either takes the keys and
 * opens the level or switches to a refusal that leads to the key shop. Both read the level from
 * `ssst`, which must be set beforehand.
 */
#include "progression/map/LockedLevelPanel.h"

namespace nimbo {
namespace {

constexpr int kOfferFrame = 3;
constexpr int kRefusalFrame = 4;

}  // namespace

LockedLevelPanel::LockedLevelPanel(HostRoot& host, MainSave& save, Sounds& sounds, Wallet& wallet)
    : save_(save), sounds_(sounds), wallet_(wallet), panel_(host.at("cantUse_Panel")), scope_(host.stage()) {}

void LockedLevelPanel::offer() {
  showFrame(kOfferFrame);
  // The first five levels of a chapter cost 2 keys, the sixth costs 2 + 5 / 5 = 3.
  panel_.at("txt1.ktxt").setText(keyPrice(save_.ssst()));
  scope_.on(panel_.at("cbtn"), Touch::Press, [this] { openfunn(); });
}

void LockedLevelPanel::showFrame(int frame) {
  panel_.gotoAndStop(frame);
  panel_.show();
  scope_.on(panel_.at("closeBtn"), Touch::Press, [this] {
    panel_.hide();
    sounds_.btnSoundFun();
  });
}

void LockedLevelPanel::openfunn() {
  const int price = keyPrice(save_.ssst());
  // Exactly the price is enough.
  if (wallet_.NewTotalKeyCount() < price) {
    showFrame(kRefusalFrame);
    scope_.on(panel_.at("rbtn"), Touch::Press, [this] {
      panel_.hide();
      keysWanted();
    });
    return;
  }
  panel_.hide();
  // Listed as open before `opened` fires, so the level stays open on later visits to the map.
  save_.arrWaitingRemove.addOnce(save_.ssst());
  wallet_.addKeys(-price);
  opened();
}

}  // namespace nimbo
