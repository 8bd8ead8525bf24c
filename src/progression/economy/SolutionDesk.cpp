/*
 * Sells links to a level's walkthrough and to a puzzle's solution, and opens them through the
 * device. Both entry points fill in a `Solution`, and `request` then decides whether to open it at
 * once or to show one of four panel frames. The panel's buttons lead to `buyAndOpen` or to the
 * shop; no step is left waiting for coins, so the player has to ask again.
 */
#include "progression/economy/SolutionDesk.h"

namespace nimbo {
namespace {

constexpr int REQUIRED_WALKTHROUGH_COINS = 10;
constexpr int REQUIRED_PUZZLE_VIDEO = 4;

// The order matters: frames up to `kShort` show a price and the balance.
enum PanelFrame { kOffer = 1, kShort, kBought, kNone };

}  // namespace

SolutionDesk::SolutionDesk(HostRoot& host, Device& device, MainSave& save, Sounds& sounds, const Links& links,
                           Till& till, const AnalyticsEvents& analytics)
    : host_(host),
      device_(device),
      save_(save),
      sounds_(sounds),
      links_(links),
      till_(till),
      analytics_(analytics),
      scope_(host.stage()),
      mcWalkthrough_(host.at("mcWalkthrough")),
      mcPuzzlevideo_(host.at("mcPuzzlevideo")) {
  host_.entered(Screen::Title).connect([this] {
    hide();
    // The choice not to be asked about puzzle solutions lasts until the title screen; the
    // walkthrough's choice is left alone here.
    save_.dontshow_puzzlevar.set(false);
  });
}

void SolutionDesk::deductWalkthroughCoinsEvent() {
  const int level = save_.ssst();
  // The entry of a bought level holds the level's own number: level 7 counts as bought when entry
  // 7 is 7.
  request({.panel = mcWalkthrough_,
           .link = links_.arrWalkthroughUrl(level),
           .price = REQUIRED_WALKTHROUGH_COINS,
           .dontAsk = save_.dontshow_videovar,
           .bought = save_.arrWalkthroughEnabled[level].toInt() == level,
           .record = [this, level] { save_.arrWalkthroughEnabled.put(level, level); }});
}

void SolutionDesk::deductpuzzleskipEvent() {
  const int level = save_.ssst();
  const int puzzle = host_.level() != nullptr ? host_.level()->videoID1() : 0;
  const ListRef saved = save_.arrpuzzlevideothroughEnabled[level].list();
  const List row = saved ? *saved : List{};
  request({.panel = mcPuzzlevideo_,
           .link = links_.arrpuzzlevideothroughUrl(level, puzzle),
           .price = till_.unlessFree(REQUIRED_PUZZLE_VIDEO),
           .dontAsk = save_.dontshow_puzzlevar,
           .bought = lookup(row, puzzle).toInt() == level,
           .record = [=, this] {
             const ListRef changed = makeList(row);
             setEntry(*changed, puzzle, level);
             save_.arrpuzzlevideothroughEnabled.put(level, changed);
           }});
}

void SolutionDesk::hide() {
  scope_.reset();
  mcWalkthrough_.parent()->hide();
  mcPuzzlevideo_.parent()->hide();
}

void SolutionDesk::request(const Solution& solution) {
  sounds_.btnSoundFun();
  if (solution.link.empty()) return showPanel(solution, kNone);
  // Tested before `bought`, so free help opens without a panel, whether or not it is recorded.
  if (solution.price == 0) return buyAndOpen(solution);
  if (solution.bought) return showPanel(solution, kBought);
  if (!till_.canPay(solution.price)) return showPanel(solution, kShort);
  // The choice not to be asked skips the offer, but not the test of the balance above.
  if (solution.dontAsk()) return buyAndOpen(solution);
  showPanel(solution, kOffer);
}

void SolutionDesk::showPanel(const Solution& solution, int frame) {
  Clip& panel = solution.panel;
  panel.gotoAndStop(frame);
  panel.parent()->show();
  if (frame <= kShort) till_.quote(panel, solution.price);
  // The offer is reached only while `dontAsk` is false, so the box starts on its frame for false.
  if (frame == kOffer) panel.at("chk_box").gotoAndStop(1);

  scope_.on(panel, Touch::Press, [this, solution](const TouchEvent& event) {
    if (!event.target.symbol().button) return;
    sounds_.btnSoundFun();
    const std::string& control = event.target.name();
    if (control == "chk_box") {
      solution.dontAsk.set(!solution.dontAsk());
      event.target.gotoAndStop(solution.dontAsk() ? 2 : 1);
      save_.MainStorage();
      return;
    }
    hide();
    if (control == "btnConfirm") buyAndOpen(solution);
    if (control == "btnConfirm1") till_.openShop();
  });
}

void SolutionDesk::buyAndOpen(const Solution& solution) {
  // A solution opened for free is recorded too, so it counts as bought later. The record precedes
  // the charge, which writes the main save.
  if (!solution.bought) {
    solution.record();
    till_.charge(solution.price);
    analytics_.logRewardVideoOpenedEvent("WALKTHROUGH_SEEN");
  }
  device_.openLink(solution.link);
}

}  // namespace nimbo
