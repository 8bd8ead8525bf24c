#pragma once

#include "platform/Signal.h"
#include "shell/save/MainSave.h"

namespace nimbo {

/// The coins and the keys. Every change is on the disk, and on every display, before it returns. A change
/// also writes whatever else was stored before it: record what is bought or claimed first, and the two reach
/// the file together.
class Wallet {
 public:
  explicit Wallet(MainSave& save);

  /// A balance may have changed: whoever shows one listens here.
  Signal<> changed;

  int totalCoins() const { return save_.totalCoins(); }
  int NewTotalKeyCount() const { return save_.NewTotalKeyCount(); }

  /// A negative amount is a payment. Whether it can be afforded is for the caller to test.
  void addCoins(int amount);
  void addKeys(int amount);
  /// Writes the main save and refreshes the displays; a change does this by itself.
  void updateCoins();

 private:
  MainSave& save_;
};

}  // namespace nimbo
