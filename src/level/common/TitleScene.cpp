/*
 * Builds the title with a hidden popup over it, and lets both lead to the scene "game". Whether
 * there is a saved game decides if the play button starts at once or first brings up the popup.
 */
#include "level/common/TitleScene.h"

namespace nimbo {

void TitleScene::startHandler() {
  Clip& holder = scenes_.at("TMC");
  Clip& title = holder.add(host_.getClass("TitleMc"), "TitleBG");
  Clip& popup = holder.add(host_.getClass("Sharepop"), "sharedPopup");
  popup.hide();
  title.at("Ttxt2").setArguments({std::to_string(host_.walkNO())});
  title.at("btnContinue").setVisible(save_.saved());
  updateCoins();

  Scope& scope = scenes_.scope();
  scope.on(title.at("btnPlay"), Touch::Press, [this, &popup] {
    if (!save_.saved()) return play(true);
    sounds_.click();
    popup.show();
  });
  scope.on(title.at("btnContinue"), Touch::Press, [this] { play(false); });
  scope.on(popup.at("btnPlay"), Touch::Tap, [this] { play(true); });
  scope.on(popup.at("btnContinue"), Touch::Press, [this] { play(false); });
}

void TitleScene::play(bool anew) {
  sounds_.click();
  if (anew) {
    // The save is reset before the scene changes, so that "game" is entered with the new state and
    // not the old one.
    save_.resets();
    save_.clean();
  }
  scenes_.show("game");
}

void TitleScene::updateCoins() {
  // Looked up with a null check, so a call while the title is not on show does nothing.
  if (Clip* text = scenes_.gameMc().find("TitleBG.ctxt")) text->setText(host_.totalCoins());
}

Move TitleScene::nextMove() const {
  if (scenes_.findShown("sharedPopup") != nullptr) return Move::tap("sharedPopup.btnContinue");
  return Move::tap(save_.saved() ? "TitleBG.btnContinue" : "TitleBG.btnPlay");
}

}  // namespace nimbo
