// The whole game started on a fuzzed save: through its first screens to the map of levels, and into
// level 1 from the progress that the save holds. Whatever the save says, the game must never throw.

#include <array>

#include "Fuzz.h"
#include "drive/Driver.h"

namespace nimbo {
namespace {

constexpr Millis kPatience = 1500ms;
constexpr int kRounds = 12;
constexpr unsigned kTouches = 20;

/// The sheets of the first run and of the providers, which stand in the way.
void closeSheets(Driver& game) {
  for (const char* sheet : {"privacy.langPop.cls", "consentForm.accept", "pushPrompt.deny",
                            "accountChooser.cancel", "advert.close"}) {
    if (game.shown(sheet)) game.tap(sheet);
  }
}

/// Closes the sheets, and taps what a player would tap next once it is there: the title's start, the first
/// chapter and the first level on the map; then waits for the level.
void playToFirstLevel(Driver& game) {
  const std::array steps{"Titlepanel.start_mc", "ch1", "levelpanel.a1"};
  auto step = steps.begin();
  for (int round = 0; round < kRounds && !game.scene(); ++round) {
    game.wait(kPatience);
    closeSheets(game);
    if (step != steps.end() && game.shown(*step)) game.tap(*step++);
  }
}

}  // namespace
}  // namespace nimbo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace nimbo;
  const Storage& storage = fuzz::storageWithSave(fuzz::bytesOf(data, size));
  const GameOptions options{.storage = storage.path(""),
                            .resources = test::buildFolder() / "share/nimbovale",
                            .site = test::buildFolder() / "site"};
  Driver game(options);
  try {
    playToFirstLevel(game);
    if (game.scene()) game.monkey(static_cast<unsigned>(size), kTouches);
  } catch (const DriveError&) {
    // A touch that no player could make: the game is not at fault.
  }
  return 0;
}
