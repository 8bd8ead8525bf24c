#pragma once

#include "drive/Driver.h"

namespace nimbo {

/// Taps away what comes up between two levels: an unlocked achievement, the coins back for the help
/// paid for, the question whether the game is liked (it is, but not rated now), an advert.
void clearPopUps(Driver& game);

/// On the map: to the chapter's page of levels that holds the level's button.
void turnToLevel(Driver& game, int level);

/// On the map: to the level's button, and a tap on it.
void chooseOnTheMap(Driver& game, int level);

}  // namespace nimbo
