/*
 * Moves the whole save object between its file and the fields: an object is adopted first, and
 * only then can the fields be restored from it.
 */
#include "shell/save/MainSave.h"

#include "platform/storage/Amf3.h"

namespace nimbo {

void MainSave::load() {
  if (MapRef read = storage_.readMap(kFileName)) adopt(std::move(read));
  if (tcoin.isStored()) {
    retriveDatas1();
    restored();
  } else {
    storage_.replace(kFileName, "");
  }
}

void MainSave::MainStorage() {
  totalCoins.store();
  lastWriteFailed_ = !storage_.writeMap(kFileName, sharedobj3());
}

bool MainSave::canReplaceWith(const MapRef& copy) const {
  if (!copy || lookup(*copy, tcoin.key()).isNull()) return false;
  // A trial round trip: a copy that cannot be encoded and decoded again is refused before anything
  // is replaced.
  const std::optional<std::string> bytes = amf3::encode(copy);
  return bytes && amf3::decode(*bytes);
}

bool MainSave::replaceWith(MapRef copy) {
  if (!canReplaceWith(copy)) return false;
  adopt(std::move(copy));
  retriveDatas1();
  MainStorage();
  restored();
  return true;
}

}  // namespace nimbo
