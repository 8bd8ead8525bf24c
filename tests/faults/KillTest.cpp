#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <set>

#include "faults/DriveProcess.h"
#include "faults/SavedGame.h"
#include "platform/storage/Storage.h"

namespace nimbo::test {
namespace {

/// 500 runs, which take under a minute on four cores; NIMBOVALE_KILLS sets another number, as in
///
///     NIMBOVALE_KILLS=2000 build/bin/nimbovale-tests --gtest_filter='Kills.*'
int killCount() {
  const char* set = std::getenv("NIMBOVALE_KILLS");
  return set != nullptr ? std::atoi(set) : 500;
}

/// Every version that each save file had during one run of the play, the one it started from included.
using Versions = std::map<std::string, std::vector<Map>>;

Versions versionsOf(const FoundSave& start, const std::filesystem::path& kept) {
  Versions versions;
  for (const auto& [name, content] : start.files) versions[name].push_back(content);
  Storage copies(kept);
  for (const auto& entry : std::filesystem::directory_iterator(kept)) {
    const std::string copy = entry.path().filename();
    const std::string name = entry.path().stem();
    if (!versions.contains(name)) continue;
    if (const std::optional<Map> content = decodeSave(name, copies.read(copy).value_or("")))
      versions[name].push_back(*content);
  }
  return versions;
}

bool isOneOf(const Map& content, const std::vector<Map>& versions) {
  return std::find(versions.begin(), versions.end(), content) != versions.end();
}

struct Outcome {
  std::chrono::microseconds moment{};
  DriveRun run;
  FoundSave found;
};

// The real program is killed with SIGKILL at a random moment of the play, and the next start must find each
// save file as it was before the play or as the play wrote it at some point, never a first run.
TEST(Kills, AtRandomMomentsOfPlayLeaveEachFileAsItWasOrAsItWasWritten) {
  const SavedGame game;
  const TemporaryFolder reference;
  const std::filesystem::path storage = game.copyInto(reference.path());
  const std::filesystem::path kept = reference.path() / "kept";
  std::filesystem::create_directories(kept);
  const FoundSave before = startAgain(game.copyInto(reference.path() / "before"), game.config());
  ASSERT_TRUE(before.faults.empty()) << before.faults.front();
  const DriveRun played = runDrive(storage, game.config(), SavedGame::kPlay,
                                   {{"LD_PRELOAD", buildFolder() / "lib/libnimbovale-failing-calls.so"},
                                    {"NIMBOVALE_FAIL_FOLDER", storage},
                                    {"NIMBOVALE_KEEP_FOLDER", kept}});
  ASSERT_EQ(played.status, 0) << played.errors;
  const Versions versions = versionsOf(before, kept);
  ASSERT_GT(versions.at("Nimbovale.conf").size(), 20U);
  const FoundSave after = startAgain(storage, game.config());
  ASSERT_TRUE(after.faults.empty()) << after.faults.front();

  // The moments are drawn from the time that the play takes without the copies being made.
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(
      runDrive(game.copyInto(reference.path() / "timed"), game.config(), SavedGame::kPlay).took);
  std::vector<Outcome> outcomes(killCount());
  const auto started = std::chrono::steady_clock::now();
  inParallel(static_cast<int>(outcomes.size()), 4, [&](int index) {
    std::mt19937_64 random(index);
    Outcome& outcome = outcomes[index];
    const TemporaryFolder folder;
    const std::filesystem::path copy = game.copyInto(folder.path());
    // On a machine that has grown less busy the play may end before the moment: draw again from the time
    // that it took, on a fresh copy, a few times at most.
    auto limit = span;
    for (int attempt = 0; attempt < 3 && !outcome.run.killed; ++attempt) {
      if (attempt > 0) game.copyInto(folder.path());
      outcome.moment =
          std::chrono::microseconds(std::uniform_int_distribution<long>(0, limit.count())(random));
      outcome.run = runDrive(copy, game.config(), SavedGame::kPlay, {}, outcome.moment);
      limit = std::chrono::duration_cast<std::chrono::microseconds>(outcome.run.took);
    }
    outcome.found = startAgain(copy, game.config());
  });
  const auto took = std::chrono::steady_clock::now() - started;

  int killed = 0, asBefore = 0, asAfter = 0;
  for (const Outcome& outcome : outcomes) {
    SCOPED_TRACE(testing::Message() << "killed after " << outcome.moment.count() << " µs");
    for (const std::string& fault : outcome.found.faults) ADD_FAILURE() << fault;
    for (const auto& [name, content] : outcome.found.files)
      EXPECT_TRUE(isOneOf(content, versions.at(name))) << name << " is a version that the play never wrote";
    const std::set<std::string> sessions{before.fields.at("SessionNumber"), after.fields.at("SessionNumber")};
    EXPECT_TRUE(sessions.contains(outcome.found.fields.at("SessionNumber")));
    killed += outcome.run.killed ? 1 : 0;
    asBefore += outcome.found.fields == before.fields ? 1 : 0;
    asAfter += outcome.found.fields == after.fields ? 1 : 0;
  }
  // Most kills must fall into the play itself, or the test proves little.
  EXPECT_GT(killed, static_cast<int>(outcomes.size()) * 3 / 4);
  std::cout << outcomes.size() << " runs in "
            << std::chrono::duration_cast<std::chrono::seconds>(took).count() << " s, a play taking "
            << std::chrono::duration_cast<std::chrono::milliseconds>(span).count() << " ms: " << killed
            << " killed, " << asBefore << " found as before the play, " << asAfter << " as after it, "
            << outcomes.size() - asBefore - asAfter << " in between\n";
}

}  // namespace
}  // namespace nimbo::test
