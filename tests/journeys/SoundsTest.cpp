/*
 * Goes through the four settings of the effects and music switches, with a new Player for each,
 * and compares the sounds sent and their volumes with what that setting lets through. The events
 * are fetched after each stage, so each comparison covers that stage alone.
 */
#include <gmock/gmock.h>

#include "support/Player.h"

namespace nimbo::test {
namespace {

/// The sounds among `events`, each with its volume.
std::vector<std::pair<std::string, double>> sounds(const std::vector<Outgoing>& events) {
  std::vector<std::pair<std::string, double>> heard;
  for (const Outgoing& event : events) {
    if (event.kind == Outgoing::Kind::Sound) heard.emplace_back(event.text, event.volume);
  }
  return heard;
}

TEST(InterfaceSounds, EachSwitchSilencesOnlyItsOwnKind) {
  using Heard = std::vector<std::pair<std::string, double>>;
  for (const bool effects : {true, false}) {
    for (const bool music : {true, false}) {
      Player player;
      player.seed({{"effctsound", effects}, {"bgsoundon", music}});
      const std::string which = "effects " + std::to_string(effects) + ", music " + std::to_string(music);
      const Heard menuMusic{{"Mainsound", 0.1}};
      // One click for opening the panel and one for answering no.
      const Heard twoClicks{{"clicknew1", 2}, {"clicknew1", 2}};
      const Heard play{{"play", 2}};
      EXPECT_EQ(sounds(player.toTitle().events()), music ? menuMusic : Heard()) << which;
      // Checks what is still playing as well, since a start event alone would not show that the
      // music lasts.
      EXPECT_EQ(player->music().size(), music ? 1U : 0U) << which;

      player->tap("moreGames");
      player->tap("askpanel.no");
      EXPECT_EQ(sounds(player->events()), effects ? twoClicks : Heard()) << which;
      player->tap("start_mc");
      player->untilScreen("gameselection");
      EXPECT_EQ(sounds(player->events()), effects ? play : Heard()) << which;
    }
  }
}

}  // namespace
}  // namespace nimbo::test
