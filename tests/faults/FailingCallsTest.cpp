#include <gtest/gtest.h>

#include <sstream>

#include "faults/DriveProcess.h"
#include "faults/SavedGame.h"

namespace nimbo::test {
namespace {

/// A call of the kind that fails, as the library reported it.
struct Call {
  std::filesystem::path path;  ///< Within the storage folder.
  bool failed = false;
};

std::vector<Call> callsIn(const std::string& errors, const std::filesystem::path& storage) {
  std::vector<Call> calls;
  std::istringstream lines(errors);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string mark, kind, number, path, failed;
    if (!(words >> mark >> kind >> number >> path) || mark != "nimbovale-fail") continue;
    calls.push_back(
        {std::filesystem::path(path).lexically_relative(storage), static_cast<bool>(words >> failed)});
  }
  return calls;
}

std::map<std::string, std::string> failing(const std::string& kind, const std::filesystem::path& storage,
                                           std::size_t number) {
  return {{"LD_PRELOAD", buildFolder() / "lib/libnimbovale-failing-calls.so"},
          {"NIMBOVALE_FAIL_FOLDER", storage},
          {"NIMBOVALE_FAIL_CALL", kind},
          {"NIMBOVALE_FAIL_AT", std::to_string(number)}};
}

/// The save file that a call on `path` belongs to, or nothing for the other files and the folder.
std::optional<std::string> saveFileOf(const std::filesystem::path& path) {
  std::string name = path.filename();
  if (name.ends_with(".new")) name.resize(name.size() - 4);
  if (name == "Nimbovale.conf" || (name.starts_with("File") && name.ends_with(".conf"))) return name;
  return std::nullopt;
}

/// One run of the play with call `number` failing, and the next start after it.
struct Outcome {
  std::filesystem::path storage;
  DriveRun run;
  FoundSave found;
};

class FailingCalls : public testing::TestWithParam<const char*> {
 protected:
  SavedGame game;
};

// Every call of the kind, in turn, fails once while the real program plays; the next start, without the
// library, must find a whole save of this player. Where the program wrote the same file again after the
// failure, the next start must find all of the play, as if nothing had failed; a short write is no failure
// at all and must never lose anything.
TEST_P(FailingCalls, EachInTurnLeavesAWholeSaveAndALaterWriteMendsIt) {
  const std::string kind = GetParam();
  const TemporaryFolder reference;
  const std::filesystem::path storage = game.copyInto(reference.path());
  const DriveRun played = runDrive(storage, game.config(), SavedGame::kPlay, failing(kind, storage, 0));
  const std::vector<Call> calls = callsIn(played.errors, storage);
  ASSERT_GT(calls.size(), 10U) << played.errors;
  const FoundSave whole = startAgain(storage, game.config());
  ASSERT_TRUE(whole.faults.empty()) << whole.faults.front();

  std::vector<Outcome> outcomes(calls.size());
  inParallel(static_cast<int>(calls.size()), 2, [&](int index) {
    const TemporaryFolder folder;
    Outcome& outcome = outcomes[index];
    outcome.storage = game.copyInto(folder.path());
    outcome.run =
        runDrive(outcome.storage, game.config(), SavedGame::kPlay, failing(kind, outcome.storage, index + 1));
    outcome.found = startAgain(outcome.storage, game.config());
  });

  int asBefore = 0, refused = 0;
  for (std::size_t index = 0; index < calls.size(); ++index) {
    const Outcome& outcome = outcomes[index];
    const std::filesystem::path& path = calls[index].path;
    SCOPED_TRACE(testing::Message() << kind << " call " << index + 1 << " on " << path);
    const std::vector<Call> seen = callsIn(outcome.run.errors, outcome.storage);
    ASSERT_GT(seen.size(), index);
    EXPECT_TRUE(seen[index].failed && seen[index].path == path) << "the failure missed its call";
    for (const std::string& fault : outcome.found.faults) ADD_FAILURE() << fault;
    // Either the game played on to the end, or it refused to start and said why.
    if (outcome.run.status != 0) {
      EXPECT_EQ(outcome.run.status, 1);
      EXPECT_TRUE(outcome.run.answers.empty());
      EXPECT_NE(outcome.run.errors.find("nimbovale-drive: "), std::string::npos) << outcome.run.errors;
      ++refused;
      continue;
    }
    EXPECT_EQ(outcome.run.answers.size(), played.answers.size());

    bool writtenAgain = false;
    for (std::size_t later = index + 1; later < calls.size(); ++later)
      writtenAgain |= calls[later].path == path;
    if (kind == "short" || (writtenAgain && saveFileOf(path))) {
      EXPECT_TRUE(outcome.found.files == whole.files)
          << "the files differ from those of a run without failure";
      EXPECT_EQ(outcome.found.fields, whole.fields);
    }
    asBefore += outcome.found.files == whole.files ? 1 : 0;
  }
  RecordProperty("calls", static_cast<int>(calls.size()));
  RecordProperty("as_without_failure", asBefore);
  RecordProperty("refused_to_start", refused);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FailingCalls,
                         testing::Values("open", "short", "full", "fsync", "rename", "read"),
                         [](const testing::TestParamInfo<const char*>& kind) {
                           return std::string(kind.param);
                         });

}  // namespace
}  // namespace nimbo::test
