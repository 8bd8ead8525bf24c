/*
 * Holds the level's calls that take a choice or several steps; the header forwards the rest
 * directly.
 */
#include "app/LevelHostAdapter.h"

namespace nimbo {

// A list other than the first two named here falls through to `SSKarrShownHint`.
bool LevelHostAdapter::isRecorded(HelpRecord list, const std::string& key) const {
  const MainSave& save = shell_.save;
  const SavedList& record = list == HelpRecord::SarrShownHint    ? save.SarrShownHint
                            : list == HelpRecord::ZSarrShownHint ? save.ZSarrShownHint
                                                                 : save.SSKarrShownHint;
  return record.contains(key);
}

void LevelHostAdapter::minisuccess() {
  wallet_.addCoins(1);
  shell_.host.at("gem").gotoAndPlay(2);
}

// Needs a loaded level, since it shows that level's "game" scene again instead of loading a
// package. The replay is counted under the current level number.
void LevelHostAdapter::playAgainFun() {
  soundOff();
  Achivement_Calcul(kReplay);
  replaying();
  shell_.host.level()->showScene("game");
  achievements_.placePopUp();
}

// A kind other than these two does nothing.
void LevelHostAdapter::Achivement_Calcul(int kind) {
  if (kind == kReplay) achievements_.countReplay(walkNO());
  if (kind == kTimeRule) achievements_.recordTime(walkNO(), shell_.host.level()->timeCount());
}

void LevelHostAdapter::share_btnFun() {
  shell_.sounds.btnSoundFun();
  shell_.links.shareGame();
}

void LevelHostAdapter::setAndWrite(Saved<bool>& field, bool value) {
  field.set(value);
  shell_.save.MainStorage();
}

}  // namespace nimbo
