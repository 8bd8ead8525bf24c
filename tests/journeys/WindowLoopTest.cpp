#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <optional>

#include "app/Game.h"
#include "drive/Finger.h"
#include "platform/desktop/Desktop.h"
#include "support/Player.h"
#include "support/TestServer.h"

namespace nimbo::test {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

/// The window's own loop on the real clock, with a window that nobody sees, while a server sends half of a
/// level and then nothing: a timer of 50 ms goes on firing, pictures go on being drawn, and the download
/// ends on its error panel once the game's patience with the server is spent.
TEST(WindowLoop, AStalledDownloadHoldsUpNoFrameAndEndsOnTheErrorPanel) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  TestServer server;
  server.reply("Nimbo_2.zip", {.body = std::string(200'000, 'x'), .manner = Reply::Manner::Held});
  Player player(kNoServices + "[servers]\nlevels_primary = \"" + server.address() +
                "\"\nlevels_fallback = \"" + server.address() + "fallback/\"\n");
  player.seed();
  Desktop desktop;
  Game game(player.options, desktop);
  desktop.openWindow("Nimbo Vale", false);
  Finger finger(game.stage());

  const std::vector<std::string> touches = {"Titlepanel.start_mc", "ch1", "levelpanel.a2"};
  std::size_t touched = 0;
  std::optional<Clock::time_point> asked;
  std::optional<Seconds> untilPanel;
  Clock::time_point lastTick = Clock::now();
  Seconds longestGap{};
  int picturesWhileHeld = 0;
  int barWhileHeld = 0;
  const auto owner = std::make_shared<int>();
  desktop.scheduler().every(owner, 50ms, [&] {
    const auto now = Clock::now();
    if (asked) longestGap = std::max<Seconds>(longestGap, now - lastTick);
    lastTick = now;
    if (touched < touches.size()) {
      if (finger.canTouch(touches[touched])) finger.tap(touches[touched++]);
      if (touched == touches.size()) asked = now;
    } else if (findOnStage(game.stage(), "refresBtn")->shown()) {
      untilPanel = now - *asked;
      desktop.quit();
    } else {
      barWhileHeld = findOnStage(game.stage(), "LoaderBar1")->frame();
    }
    if (desktop.scheduler().now() > 120s) desktop.quit();
  });
  desktop.run(game, [&](std::chrono::nanoseconds) { picturesWhileHeld += asked && !untilPanel ? 1 : 0; });

  ASSERT_TRUE(untilPanel) << "the error panel never came";
  std::cout << "error panel after " << untilPanel->count() << " s; longest gap between 50 ms timers "
            << longestGap.count() << " s; " << picturesWhileHeld << " pictures drawn meanwhile\n";
  EXPECT_EQ(game.screenLabel(), "game page");
  EXPECT_EQ(server.requests("Nimbo_2.zip"), 1);
  EXPECT_EQ(barWhileHeld, 50) << "the half that came shows on the bar";
  EXPECT_GE(picturesWhileHeld, 2) << "the bar and the home button came while the server held on";
  // Had a frame waited for the server, it would have lasted about as long as the whole stall.
  EXPECT_LT(longestGap * 4, *untilPanel);
}

}  // namespace
}  // namespace nimbo::test
