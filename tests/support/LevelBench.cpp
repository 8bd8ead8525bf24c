/*
 * Runs a level on its own stage against a host that answers from plain fields and keeps what it is
 * told. Handing over a level gives it the save slot, prepares a save that is not yet marked as
 * saved, and shows the game scene. Taps and drags then go through the finger, and the scheduler
 * runs what they made due. Help requests from the level end in the host's coin count, its records
 * and its call list.
 */
#include "support/LevelBench.h"

#include "level/LevelFactory.h"
#include "support/Folders.h"

namespace nimbo::test {

FakeLevelHost::FakeLevelHost() {
  // Static, so the package is read from the build folder once per process and shared by later
  // hosts.
  static const Package kCommonInterface = Package::fromFile(buildFolder() / "share/nimbovale/Nimbo_CUI.zip");
  classes_.add(kCommonInterface);
}

void FakeLevelHost::note(std::string call, std::initializer_list<int> arguments) {
  for (const int argument : arguments) call += " " + std::to_string(argument);
  calls.push_back(std::move(call));
}

bool FakeLevelHost::isRecorded(HelpRecord list, const std::string& key) const {
  return records.contains(list) && records.at(list).contains(key);
}

void FakeLevelHost::charge(HelpRecord list, int id, HelpCallback callback) {
  // Without coins nothing is recorded and the callback stays in `waiting`, where a test can answer
  // it. With one coin, the first request is granted and leaves 0, and a second one waits.
  if (coins == 0) {
    waiting = std::move(callback);
    return;
  }
  --coins;
  // The key uses the host's own `level`; the level number that the caller passes is ignored.
  records[list].insert(levelPuzzleKey(level, id));
  callback(true);
}

void FakeLevelHost::deductHintPuzzleCoins(HelpCallback callback, int, int hintId, ComeId kind) {
  note("deductHintPuzzleCoins", {hintId, static_cast<int>(kind)});
  charge(kind == ComeId::Room ? HelpRecord::SarrShownHint : HelpRecord::ZSarrShownHint, hintId, callback);
}

void FakeLevelHost::reduceHint(HelpCallback callback, int, int hintId, ComeId kind) {
  note("reduceHint", {hintId, static_cast<int>(kind)});
  callback(true);
}

void FakeLevelHost::deductSkipPuzzleCoins(int, int puzzleId, HelpCallback callback) {
  note("deductSkipPuzzleCoins", {puzzleId});
  charge(HelpRecord::SSKarrShownHint, puzzleId, callback);
}

void FakeLevelHost::reduceSkip(int, int puzzleId, HelpCallback callback) {
  note("reduceSkip", {puzzleId});
  callback(true);
}

void LevelBench::handOver(std::unique_ptr<Level> next, MapRef slot) {
  // The old level is unloaded while it still exists; the assignment below destroys it.
  if (level) level->unload();
  level = std::move(next);
  common.pausevar = false;
  stage.root().add(level->root());
  // The slot must be handed over before the `saved` key is read, since that key comes from the
  // level's live save. Only a save without a true `saved` is cleared, so a resumed one keeps its
  // progress.
  level->getAccess(std::move(slot));
  if (!saved("saved").toBool()) level->clear();
  level->showScene("game");
}

void LevelBench::load(const Package& file, MapRef slot) {
  handOver(makeLevel(file, host.level, stage, host, common), std::move(slot));
}

void LevelBench::tap(std::string_view path) {
  finger.tap(path);
  // Waiting 0 ms moves no time forward but runs the scheduler up to the present moment.
  wait(0ms);
}

void LevelBench::drag(std::string_view from, std::string_view to) {
  finger.drag(from, to);
  wait(0ms);
}

LevelPlayer LevelBench::player() {
  return {stage, *level, [this](Millis time) { wait(time); }};
}

Clip& LevelBench::clip(std::string_view path) const {
  if (Clip* found = findOnStage(stage, path)) return *found;
  throw DriveError("there is no " + std::string(path));
}

bool LevelBench::shown(std::string_view path) const {
  const Clip* found = findOnStage(stage, path);
  return found != nullptr && found->shown();
}

}  // namespace nimbo::test
