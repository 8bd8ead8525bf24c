/*
 * Plays level 1 to its end twice in one session and checks that both rounds report one start and
 * one end, in that order and with the same parameters. Each call of events() yields what was sent
 * since the call before, so a round sees its own reports alone.
 */
#include <gmock/gmock.h>

#include "support/Player.h"

namespace nimbo::test {
namespace {

/// The analytics events about the start and the end of levels among `events`.
std::vector<Outgoing> reports(const std::vector<Outgoing>& events) {
  std::vector<Outgoing> kept;
  std::ranges::copy_if(events, std::back_inserter(kept), [](const Outgoing& event) {
    return event.kind == Outgoing::Kind::Analytics && event.text.starts_with("LEVEL_");
  });
  return kept;
}

TEST(Reports, EveryStartAndEveryCompletionOfALevelIsReportedAgain) {
  const std::map<std::string, std::string> start{{"level_name", "1"}, {"content_type", "LEVEL_STARTED"}};
  const std::map<std::string, std::string> end{{"level_name", "1"}};
  Player player;
  player.seed({{"Tutvar", true}});
  // Fetches and drops what was sent on the way to the title.
  player.toTitle().events();
  player.startLevel(1);
  for (const int round : {1, 2}) {
    player->solve();
    const std::vector<Outgoing> sent = reports(player->events());
    ASSERT_EQ(sent.size(), 2U) << round;
    EXPECT_EQ(sent[0].text, "LEVEL_START");
    EXPECT_EQ(sent[0].params, start);
    EXPECT_EQ(sent[1].text, "LEVEL_END");
    EXPECT_EQ(sent[1].params, end);
    // Choosing the level again sends the start that the second round finds first in its list.
    if (round == 1) {
      player->tap("mcGameCong.Homebtn");
      player->untilScreen("gameselection");
      player->tap("levelpanel.a1");
      player->until([&] { return player->scene().has_value(); }, "the level again");
    }
  }
}

}  // namespace
}  // namespace nimbo::test
