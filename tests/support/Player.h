#pragma once

#include <memory>
#include <string>
#include <vector>

#include "drive/Driver.h"
#include "support/Folders.h"

namespace nimbo::test {

/// Settings for a device without adverts, game services and push, whose sheets would cover the game.
inline const std::string kNoServices = "[services]\nadverts = false\ngame_services = false\npush = false\n";

/// One installation of the game, which can be started, cut off and started again. `player->tap("…")`
/// reaches the driver of the current run.
class Player {
 public:
  explicit Player(const std::string& settings = kNoServices);

  /// Writes the main save of a player who has been to the title screen before, with these keys added.
  void seed(Map keys = {}) const;
  /// The main save as it is on disk.
  Map saved() const;

  /// Cuts off any run, as a power cut would, and launches the game.
  Driver& launch();
  /// Launches and taps through the first-run notice, if it comes, to the title screen.
  Driver& toTitle();
  /// From the title screen through the map until the level's button has been tapped.
  void chooseLevel(int level);
  /// The same, then past any advert until the level is loaded.
  void startLevel(int level);

  Driver& operator*() const { return *driver_; }
  Driver* operator->() const { return driver_.get(); }

  GameOptions options;
  Millis date = today();  ///< Of the next launch.

 private:
  TemporaryFolder folder_;
  std::unique_ptr<Driver> driver_;
};

/// The levels that the site publishes, and level 1, which travels with the game.
std::vector<int> publishedLevels();
/// One published level of each ten, the one whose number ends in `digit`.
std::vector<int> levelSpread(int digit);
/// The value of `arrWaitingRemove` in which every level of the map is open.
ListRef openLevels();

/// The names, addresses or texts of the events of one kind.
std::vector<std::string> only(Outgoing::Kind kind, const std::vector<Outgoing>& events);

}  // namespace nimbo::test
