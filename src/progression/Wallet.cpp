/*
 * Changes a balance in the save, then copies the coins to `tcoin`, writes the file and only then
 * tells the listeners.
 */
#include "progression/Wallet.h"

namespace nimbo {

Wallet::Wallet(MainSave& save) : save_(save) {
  save_.restored.connect([this] { changed(); });
}

void Wallet::addCoins(int amount) {
  save_.totalCoins.add(amount);
  updateCoins();
}

void Wallet::addKeys(int amount) {
  save_.NewTotalKeyCount.add(amount);
  updateCoins();
}

void Wallet::updateCoins() {
  save_.tcoin.set(totalCoins());
  save_.NewTotalKeyCount.store();
  save_.MainStorage();
  changed();
}

}  // namespace nimbo
