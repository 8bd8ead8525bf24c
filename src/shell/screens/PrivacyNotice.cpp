/*
 * Uses one panel in two ways, as first-run notice and as viewer from the settings. open() sets
 * which parts show, then the caller adds its handlers to whileOpen_. close() hides the panel and
 * drops them all, so the next opening starts without old ones.
 */
#include "shell/screens/PrivacyNotice.h"

namespace nimbo {
namespace {

constexpr double kFirstPageX = 219.55;
// The second page lies 800 to the right within the text, so the text moves to 219.55 - 800 =
// -580.45.
constexpr double kSecondPageX = kFirstPageX - 800;
constexpr Millis kSlideTime = 500ms;

}  // namespace

PrivacyNotice::PrivacyNotice(HostRoot& host, MainSave& save, Sounds& sounds, Links& links,
                             LanguageChoice& languages)
    : save_(save),
      sounds_(sounds),
      links_(links),
      languages_(languages),
      privacy_(host.at("privacy")),
      whileOpen_(host.stage()) {}

void PrivacyNotice::showFirstRun(const Action& accepted) {
  open(true);
  Clip& langPop = privacy_.at("langPop");
  languages_.offer(whileOpen_, langPop, 1, [this] { sounds_.btnSoundFun(); });
  whileOpen_.on(langPop.at("cls"), Touch::Tap, [this, accepted] {
    close();
    save_.ReadPrivacy.set(true);
    save_.MainStorage();
    accepted();
  });
}

void PrivacyNotice::ShowPrivacyPop() {
  open(false);
  Clip& nxt = privacy_.at("nxt");
  Clip& prev = privacy_.at("prev");
  whileOpen_.on(nxt, Touch::Tap, [this, &nxt, &prev] { turnPage(nxt, kSecondPageX, prev); });
  whileOpen_.on(prev, Touch::Tap, [this, &nxt, &prev] { turnPage(prev, kFirstPageX, nxt); });
  whileOpen_.on(privacy_.at("mc.ct"), Touch::Tap, [this] { links_.PrivacyCtFun(); });
  whileOpen_.on(privacy_.at("cls"), Touch::Tap, [this] { close(); });
}

void PrivacyNotice::turnPage(Clip& tapped, double x, Clip& other) {
  // The other button is still hidden here, so neither page button shows during the slide.
  tapped.hide();
  whileOpen_.tween(privacy_.at("mc"), kSlideTime, {.x = x}, [&other] { other.show(); });
}

void PrivacyNotice::open(bool firstRun) {
  privacy_.at("langPop").setVisible(firstRun);
  privacy_.at("cls").setVisible(!firstRun);
  privacy_.at("nxt").setVisible(!firstRun);
  privacy_.at("prev").hide();
  // The last viewing may have ended on the second page.
  privacy_.at("mc").setX(kFirstPageX);
  privacy_.show();
}

void PrivacyNotice::close() {
  privacy_.hide();
  whileOpen_.reset();
}

}  // namespace nimbo
