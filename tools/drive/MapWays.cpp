/*
 * Gets from the end of one level to the button of another by tapping named clips, with pop-ups
 * cleared first because they could cover the map.
 */
#include "drive/MapWays.h"

#include <string>

#include "level/LevelContract.h"

namespace nimbo {

void clearPopUps(Driver& game) {
  // Several rounds, because closing one panel may bring up another that was already asked about in
  // this round.
  for (int round = 0; round < 4; ++round) {
    if (game.shown("rewardpanel")) game.tap("rewardpanel.share");
    if (game.shown("FeedPanel")) game.tap("FeedPanel.email_btn");
    if (game.shown("RatePanel")) game.tap("RatePanel.closeBtn");
    if (game.shown("Reward_Panel.claim")) {
      game.tap("Reward_Panel.claim");
      game.wait(2s);
    }
    if (game.shown("advert")) game.tap("advert.close");
  }
}

void turnToLevel(Driver& game, int level) {
  clearPopUps(game);
  if (!game.shown("chapterpanel")) game.tap("Homebtn");
  game.tap(level <= 30 ? "ch1" : level <= 70 ? "ch2" : "ch3");
  // Ten levels to a page: number 10 in its chapter needs (10 - 1) / 10 = 0 turns, number 11 needs
  // 1.
  for (int page = 0; page < (numberInChapter(level) - 1) / 10; ++page) {
    game.tap("levelpanel.nxt");
    game.wait(600ms);
  }
}

void chooseOnTheMap(Driver& game, int level) {
  turnToLevel(game, level);
  game.tap("levelpanel.a" + std::to_string(level));
}

}  // namespace nimbo
