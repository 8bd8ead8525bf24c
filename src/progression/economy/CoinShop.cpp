/*
 * Runs the shop panel, which is built hidden at each entry to the title screen; `mcEarnCoins_` is
 * set only there, so that screen must come before any call that opens or works the panel.
 * `earnCoins` lays the panel out, picks the page and shows it, and taps reach `earnCoinsActivity`
 * by the name of the clip touched. The current page is held only in the clips' frames, which
 * `showsKeys` reads.
 */
#include "progression/economy/CoinShop.h"

namespace nimbo {
namespace {

enum PageFrame { kCoinsPage = 1, kKeysPage = 2 };

constexpr double kCoinsTabAlone = 692.65;
constexpr double kCoinsTabBesideKeys = 581.2;
constexpr double kCoinBoxAlone = 640;
constexpr double kCoinBoxBesideKeys = 450;

}  // namespace

CoinShop::CoinShop(HostRoot& host, const SavedFields& save, Sounds& sounds, Wallet& wallet)
    : host_(host),
      save_(save),
      sounds_(sounds),
      wallet_(wallet),
      scope_(host.stage()),
      mcGiftNotFound_(host.at("mcGiftNotFound")) {
  host_.entered(Screen::Title).connect([this] { make(); });
  host_.entered(Screen::LangBg).connect([this] { mcGiftNotFound_.hide(); });
  wallet_.changed.connect([this] { showBalances(); });
  scope_.on(mcGiftNotFound_.at("btnClose"), Touch::Tap, [this] {
    sounds_.btnSoundFun();
    mcGiftNotFound_.hide();
  });
}

void CoinShop::make() {
  Clip& panel = host_.makePanel("earncoin_panel_mc", "earnmc1", "mcEarnCoins");
  mcEarnCoins_ = panel.ptr();
  panel.hide();
  scope_.on(panel, Touch::Tap, [this](const TouchEvent& event) { earnCoinsActivity(event.target.name()); });
  scope_.on(panel.at("coin"), Touch::Press, [this] { turnTo(Page::Coins); });
  scope_.on(panel.at("key"), Touch::Press, [this] { turnTo(Page::Keys); });
}

void CoinShop::earnCoins(Page page) {
  // With `random_reward` set, the key tab and box are hidden, and the coin tab moves from 581.2 to
  // 692.65 and the coin box from 450 to 640.
  const bool hasKeys = !save_.random_reward();
  Clip& shop = mcEarnCoins_->at("shop");
  shop.at("key").setVisible(hasKeys);
  shop.at("keybox").setVisible(hasKeys);
  shop.at("coin").setX(hasKeys ? kCoinsTabBesideKeys : kCoinsTabAlone);
  shop.at("coinbox").setX(hasKeys ? kCoinBoxBesideKeys : kCoinBoxAlone);
  turnTo(page);
  showVersion(false);
  mcEarnCoins_->show();
  wallet_.updateCoins();
}

void CoinShop::turnTo(Page page) {
  // The frames stay as they are, so the shop reopens on the page it last showed.
  if (page == Page::AsLeft) return;
  for (const char* paged : {"shop", "cp1", "coin", "key"}) {
    mcEarnCoins_->at(paged).gotoAndStop(page == Page::Keys ? kKeysPage : kCoinsPage);
  }
}

void CoinShop::hide() {
  mcEarnCoins_->hide();
  showVersion(true);
}

bool CoinShop::showsKeys() const { return isOpen() && mcEarnCoins_->at("shop").frame() == kKeysPage; }

void CoinShop::stopWaiting() { mcEarnCoins_->at("pros1").gotoAndStop(1); }

void CoinShop::showBalances() const {
  // The wallet can announce a change before the title screen has built the panel.
  if (!mcEarnCoins_) return;
  mcEarnCoins_->at("coinbox").setText(save_.totalCoins());
  mcEarnCoins_->at("keybox").setText(save_.NewTotalKeyCount());
}

void CoinShop::showVersion(bool shown) const {
  if (host_.screen() == Screen::Title) host_.at("versiontxt").setVisible(shown);
}

void CoinShop::earnCoinsActivity(const std::string& control) {
  // Runs for a tap anywhere in the panel, before the name is looked at, so even one that matches
  // no control below writes the save and refreshes the balances.
  wallet_.updateCoins();
  if (control == "cp1") {
    sounds_.btnSoundFun();
    // Frame 2 stays until `stopWaiting` puts frame 1 back.
    mcEarnCoins_->at("pros1").gotoAndStop(2);
    displayIncentivizedAd();
  } else if (control == "bonus") {
    sounds_.btnSoundFun();
    // No gift ever becomes due: one recorded as due by an older save leads nowhere.
    if (!save_.isGiftBoxAvaiable()) mcGiftNotFound_.show();
  } else if (control == "closebtn") {
    sounds_.btnSoundFun();
    hide();
  }
}

}  // namespace nimbo
