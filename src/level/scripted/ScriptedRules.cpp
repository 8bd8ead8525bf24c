/*
 * Plays a level from its data, with the save as the record of the steps done: `done` reads a flag,
 * and `state` packs the flags into the bits that the solver searches. Construction checks names in
 * the data against the file; `enter` then sets up a scene and ends in `refresh`, which hands out
 * rewards, moves and shows clips, and arms what has become possible. Clips that reach "a2" call
 * `refresh` again, so one deed can open the way to the next. Hints and moves keep no plan: both
 * ask `nextStep` afresh and find the way to its scene with `towards`.
 */
#include "level/scripted/ScriptedRules.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <map>

namespace nimbo {

using namespace scripted;

namespace {

/// Ids in the records of hints, beside those of the hotspots.
constexpr int kItemHints = 100;

// Consulted by `describe` only when the level's data has no place of that label, so a place in the
// data wins over these.
constexpr std::array<std::pair<std::string_view, SceneKind>, 4> kStoryScenes{{
    {"zoom55", SceneKind::OpeningStory},
    {"zoom45", SceneKind::Objective},
    {"zoom54", SceneKind::ClosingStory},
    {"zoom12", SceneKind::FinalAnimation},
}};

// Hands back the reference it was given. In `dataOf` that is a temporary, which lives until the
// returned copy has been made; binding the result to a reference there would leave it dangling.
const LevelData& checkedNumber(const LevelData& data, int number) {
  if (data.level != number) {
    throw PackageError("the file holds level " + std::to_string(data.level) + ", not " +
                       std::to_string(number));
  }
  return data;
}

LevelData dataOf(const Package& file, int number) {
  const auto entry = file.data.find(ScriptedRules::kEntry);
  if (entry == file.data.end())
    throw PackageError("the file holds no rules for level " + std::to_string(number));
  return checkedNumber(LevelData::fromJson(entry->second), number);
}

// "desk.drawer" gives "drawer". Without a dot `rfind` returns `npos`, and adding 1 wraps to 0, so
// the whole path comes back.
std::string lastName(const std::string& path) { return path.substr(path.rfind('.') + 1); }

// Counts from 1, in the order of `kPuzzleScenes`. A label that is not in the list gives one more
// than its size.
int puzzleNumber(std::string_view label) {
  const auto found = std::ranges::find(kPuzzleScenes, label, &PuzzleScene::label);
  return static_cast<int>(found - kPuzzleScenes.begin()) + 1;
}

Lock lockOf(const Step& step) {
  return {.path = step.clip,
          .answer = step.answer,
          .key = step.key,
          .sound = step.sound,
          .checkButton = step.checkButton ? "check" : ""};
}

}  // namespace

// `solver_` holds a reference to `data_`, so `data_` must stay declared before it in the class.
// The references are checked last, once the strings, data and parts are all in place.
ScriptedRules::ScriptedRules(const Package& file, int number, const LevelParts& parts)
    : strings_(file.strings), data_(dataOf(file, number)), parts_(parts) {
  checkReferences();
}

ScriptedRules::~ScriptedRules() = default;

void ScriptedRules::checkReferences() const {
  for (int item = 1; item <= data_.items; ++item) {
    if (!strings_.contains("item" + std::to_string(item)))
      throw PackageError("item " + std::to_string(item) + " has no name");
  }
  // Each scene in turn, to find the clips that it names. Nothing listens yet.
  Clip& gameMc = parts_.scenes.gameMc();
  const auto need = [&gameMc](const std::string& path) {
    if (gameMc.find(path) == nullptr)
      throw PackageError("the scene " + std::string(gameMc.label()) + " lacks " + path);
  };
  for (const Place& place : data_.places) {
    if (!parts_.scenes.has(place.label)) throw PackageError("the file has no scene " + place.label);
    gameMc.gotoAndStop(place.label);
    for (const Exit& exit : place.exits) need(exit.to);
    for (const Look& look : data_.looks) {
      if (look.scene == place.label) need(look.clip);
    }
    for (const Step& step : data_.steps) {
      if (step.scene != place.label) continue;
      if (!step.says.empty() && !strings_.contains(step.says))
        throw PackageError("there is no text " + step.says);
      if (step.kind == Step::Kind::Puzzle) need("puzzle");
      if (step.kind == Step::Kind::Puzzle || step.kind == Step::Kind::Use || step.kind == Step::Kind::Look)
        continue;
      need(step.clip);
      if (step.kind != Step::Kind::Lock) continue;
      // Wheels count from 1: an answer of three numbers calls for b1 to b3 and d1 to d3 below the
      // lock's clip.
      for (std::size_t wheel = 1; wheel <= step.answer.size(); ++wheel) {
        need(step.clip + ".b" + std::to_string(wheel));
        need(step.clip + ".d" + std::to_string(wheel));
      }
      if (step.checkButton) need(step.clip + ".check");
    }
  }
  gameMc.gotoAndStop(1);
}

// An unknown id gives an empty string rather than an error; `uses` relies on this to stay silent
// when the level has no such line.
std::string ScriptedRules::text(const std::string& id) const {
  const auto found = strings_.find(id);
  return found != strings_.end() ? found->second->at(parts_.stage.language()) : std::string();
}

bool ScriptedRules::done(int index) const { return parts_.save.flag(step(index).key); }

// Bit N stands for step N: with steps 0 and 2 done the result is 1 + 4 = 5. The type has 64 bits,
// which is why a level may not have more steps than `kMaxSteps`.
Solver::State ScriptedRules::state() const {
  Solver::State state = 0;
  for (int index = 0; index < stepCount(); ++index) {
    if (done(index)) state |= Solver::State{1} << index;
  }
  return state;
}

SceneInfo ScriptedRules::describe(std::string_view label) const {
  if (const Place* place = data_.place(label)) return {place->kind, place->back};
  for (const auto& [scene, kind] : kStoryScenes) {
    if (scene == label) return {kind};
  }
  return {};
}

std::optional<int> ScriptedRules::hotspotId(std::string_view label) const {
  const Place* place = data_.place(label);
  return place != nullptr && place->hintId > 0 ? std::optional(place->hintId) : std::nullopt;
}

// Sets up the scene from the save. What was armed belongs to the scene just left, so the set is
// emptied first, and the board goes before the puzzle it was built on. `refresh` comes last
// because it arms steps on the clips prepared here.
void ScriptedRules::enter(std::string_view label) {
  armed_.clear();
  board_.reset();
  puzzle_.reset();
  Scenes& scenes = parts_.scenes;
  for (const Look& look : data_.looks) {
    Clip* clip = look.scene == label ? scenes.gameMc().find(look.clip) : nullptr;
    if (clip == nullptr || look.kind != Look::Kind::Opens) continue;
    // A step done earlier puts its clip straight at the end, so coming back to a scene does not
    // replay the opening. Otherwise the clip waits at "a1" until `refresh` starts it.
    clip->gotoAndStop(done(look.step) ? "a2" : "a1");
    scenes.stopAt(*clip, "a2", [this] { refresh(); });
  }
  showWhatIsThere();
  for (int index = 0; index < stepCount(); ++index) {
    const Step& lock = step(index);
    if (lock.kind != Step::Kind::Lock || lock.scene != label) continue;
    Clip& clip = scenes.at(lock.clip);
    if (done(index)) clip.gotoAndStop("a2");
    scenes.stopAt(clip, "a2", [this] { refresh(); });
  }
  for (int index = 0; index < stepCount(); ++index) {
    if (step(index).kind == Step::Kind::Puzzle && step(index).scene == label) enterPuzzle(index);
  }
  // A close-up's hotspot is the clip in its parent scene that bears its label. This is decided on
  // entry alone: finishing a close-up takes its hotspot away when the parent scene is next
  // entered.
  for (const Place& place : data_.places) {
    Clip* hotspot =
        place.back == label && place.kind == SceneKind::CloseUp ? scenes.gameMc().find(place.label) : nullptr;
    if (hotspot != nullptr && finished(place)) hotspot->hide();
  }
  refresh();
}

// Counts the steps in the close-up itself and in places whose back button leads to it, one level
// down and no further. `any` keeps a close-up without steps from passing as finished.
bool ScriptedRules::finished(const Place& closeUp) const {
  if (closeUp.showsClue) return false;
  bool any = false;
  for (int index = 0; index < stepCount(); ++index) {
    const Place* place = data_.place(step(index).scene);
    if (place->label != closeUp.label && place->back != closeUp.label) continue;
    if (!done(index)) return false;
    any = true;
  }
  return any;
}

// Pays for the bits that are new since the last call: with 0b0011 rewarded and 0b0111 now, only
// step 2 is fresh. `rewarded_` is updated before the host is called, so a repeated call finds
// nothing left to pay.
void ScriptedRules::reward() {
  const Solver::State now = state();
  // Steps found done on the first call were done before the level was loaded.
  const Solver::State fresh = rewarded_ ? now & ~*rewarded_ : 0;
  rewarded_ = now;
  for (int index = 0; index < stepCount(); ++index) {
    const Step& done = step(index);
    // The local `done` hides the member function of that name, hence the test on the bits through
    // the solver.
    if (!Solver::done(fresh, index)) continue;
    if (done.kind == Step::Kind::Puzzle && skippedPuzzles_.contains(puzzleNumber(done.scene))) continue;
    if (done.achievement != 0) parts_.host.AchievementFun(done.achievement);
    if (done.miniPuzzle) parts_.host.minisuccess();
  }
}

void ScriptedRules::completed(bool skipped) {
  if (skipped) return;
  parts_.host.Achivement_Calcul(kTimeRule);
  if (data_.flourish) parts_.host.playLevel27Animation();
}

// Gathers a verdict for each clip before touching it, since several looks may name the same one. A
// clip that appears with step 3 and vanishes with step 5 gets true from both while only step 3 is
// done, and false from the second once step 5 is done.
void ScriptedRules::showWhatIsThere() {
  // A clip is there while every step it appears after is done and no step it vanishes with is.
  std::map<Clip*, bool> there;
  for (const Look& look : data_.looks) {
    Clip* clip = look.scene == parts_.scenes.label() ? parts_.scenes.gameMc().find(look.clip) : nullptr;
    if (clip == nullptr || look.kind == Look::Kind::Opens) continue;
    const bool shows = done(look.step) == (look.kind == Look::Kind::Appears);
    there.try_emplace(clip, true).first->second &= shows;
  }
  for (const auto& [clip, shown] : there) clip->setVisible(shown);
}

// May run at any time and repeatedly: clips already opened and steps already armed are left as
// they are.
void ScriptedRules::refresh() {
  reward();
  Scenes& scenes = parts_.scenes;
  const std::string label = scenes.label();
  for (const Look& look : data_.looks) {
    Clip* clip = look.scene == label ? scenes.gameMc().find(look.clip) : nullptr;
    if (clip == nullptr || !done(look.step) || look.kind != Look::Kind::Opens) continue;
    // Standing still on frame 1 means not yet opened. A clip that is playing, or has stopped at
    // "a2", fails the test, so a further refresh does not start it over.
    if (clip->frame() == 1 && !clip->playing()) {
      scenes.enablefalse();
      clip->gotoAndPlay("a1");
    }
  }
  showWhatIsThere();
  // A lock opened is a clue known, however the player came by it.
  for (int index = 0; index < stepCount(); ++index) {
    // These clues must be recorded before `state` is read below, so that steps needing them can be
    // armed in the same pass. `reward` has already run by now and sees them on its next call.
    if (step(index).kind != Step::Kind::Lock || !done(index)) continue;
    for (const int need : step(index).needs) {
      if (step(need).kind == Step::Kind::Look && !done(need)) parts_.save.record(step(need).key, true);
    }
  }
  const Solver::State now = state();
  for (int index = 0; index < stepCount(); ++index) {
    if (step(index).scene == label && !armed_.contains(index) && armable(now, index)) arm(index);
  }
}

// Wider than the solver's view on purpose of play: a lock needing a Tap and a Look can be turned
// once the Tap is done, while `nextStep` still leads to the clue first.
bool ScriptedRules::armable(Solver::State now, int index) const {
  if (solver_.available(now, index)) return true;
  // The wheels of a lock turn before its clue is seen: the player may have read it from afar.
  if (step(index).kind != Step::Kind::Lock || done(index)) return false;
  return std::ranges::all_of(step(index).needs,
                             [&](int need) { return done(need) || step(need).kind == Step::Kind::Look; });
}

// Starts whatever listens for the step. Use and Puzzle need nothing here: `uses` offers the first
// when asked about an item, and `enterPuzzle` has set up the second.
void ScriptedRules::arm(int index) {
  armed_.insert(index);
  const Step& armed = step(index);
  Primitives& primitives = parts_.primitives;
  switch (armed.kind) {
    case Step::Kind::Take:
      return primitives.object_takenfun(parts_.scenes.at(armed.clip), armed.item);
    case Step::Kind::Tap:
      return primitives.Click_Movefun(parts_.scenes.at(armed.clip), armed.key, "a1", armed.sound);
    case Step::Kind::Lock:
      return primitives.openLock(lockOf(armed));
    case Step::Kind::Look:
      return parts_.save.record(armed.key, true);
    case Step::Kind::Use:
    case Step::Kind::Puzzle:
      return;
  }
}

// A puzzle already done is finished before the board is built on it. The callbacks run long after
// this method returns, so they hold the number and the back label by value.
void ScriptedRules::enterPuzzle(int index) {
  const Step& played = step(index);
  puzzle_.emplace(played.puzzle, played.difficulty, played.seed);
  if (done(index)) puzzle_->finish();
  const int number = puzzleNumber(played.scene);
  const std::string back = data_.place(played.scene)->back;
  PuzzleBoard::Events events{.sound = [this](const std::string& name) { parts_.sounds.playsound(name); },
                             .solved = [this, number] { parts_.puzzlePanel.markSolved(number); },
                             .celebrated = [this, back] { parts_.scenes.show(back); }};
  board_ =
      std::make_unique<PuzzleBoard>(parts_.stage, parts_.scenes.at("puzzle"), *puzzle_, std::move(events));
}

std::string ScriptedRules::puzzleHint(int) const {
  return board_ != nullptr ? board_->rule() + "\n" + board_->tip() : std::string();
}

void ScriptedRules::resetPuzzle(int) {
  if (board_ != nullptr) board_->reset();
}

// The number must be in the set before the board skips: `reward` looks there when the step turns
// up done, and would otherwise pay for it. It counts as `puzzleNumber` does.
void ScriptedRules::puzzleSkipped(int puzzle) {
  skippedPuzzles_.insert(puzzle);
  if (board_ != nullptr) board_->skip();
}

void ScriptedRules::tapped(const TouchEvent& event) {
  const std::string label = parts_.scenes.label();
  for (int index = 0; index < stepCount(); ++index) {
    const Step& early = step(index);
    if (early.scene != label || early.says.empty() || done(index) ||
        lastName(early.clip) != event.target.name()) {
      continue;
    }
    // Holding what it wants, the player is only a drag away: the line would send them looking elsewhere.
    if (early.kind == Step::Kind::Use && parts_.inventory.selected() == early.item) return;
    return parts_.messages.say(text(early.says));
  }
}

// Lists what the item can do in the scene on show. A use that is too early is still offered, but
// keeps the item and only speaks.
std::vector<ItemUse> ScriptedRules::uses(int item) {
  std::vector<ItemUse> uses, notYet;
  const Solver::State now = state();
  for (int index = 0; index < stepCount(); ++index) {
    const Step& use = step(index);
    if (use.kind != Step::Kind::Use || use.item != item || use.scene != parts_.scenes.label() ||
        done(index)) {
      continue;
    }
    if (!solver_.available(now, index)) {
      // The right item at the right place, too early: the player learns that it is only a matter of time.
      notYet.push_back({.target = use.clip, .byTap = use.byTap, .keepsItem = true, .apply = [this] {
                          if (const std::string line = text(kNotYet); !line.empty())
                            parts_.messages.say(line);
                        }});
      continue;
    }
    uses.push_back({.target = use.clip, .sound = use.sound, .byTap = use.byTap, .apply = [this, index] {
                      used(index);
                    }});
  }
  // Uses that work stand ahead of those that come too early, which matters when both name the same
  // clip.
  std::ranges::move(notYet, std::back_inserter(uses));
  return uses;
}

// The save comes first, because `refresh` learns from it what has changed and pays the reward.
void ScriptedRules::used(int index) {
  parts_.save.record(step(index).key, true);
  refresh();
  if (goalReached()) parts_.scenes.show("zoom45");
}

// Reaching the goal leaves without a refresh, so the reward is handed out beforehand. In the other
// case `refresh` calls `reward` again, to no effect.
void ScriptedRules::itemLanded(int) {
  reward();
  if (goalReached()) return parts_.scenes.show("zoom45");
  refresh();
}

Milestones ScriptedRules::milestones() const {
  int reached = 0;
  for (int index = 0; index < stepCount(); ++index) reached += done(index) ? 1 : 0;
  return {.reached = reached, .count = stepCount()};
}

// Gives none both when no way is left and when the goal is already reached, where the solution is
// an empty list.
std::optional<int> ScriptedRules::nextStep() const {
  const auto steps = solver_.solution(state());
  if (!steps || steps->empty()) return std::nullopt;
  return steps->front();
}

// A breadth-first search in which `firstHop` both marks the scenes seen and carries the first
// scene on the way. From A by B to C, B is stored with B and C inherits B, so asking for C returns
// B. Asking for the scene on show returns an empty string; callers deal with that case before.
std::optional<std::string> ScriptedRules::towards(const std::string& goal) const {
  const std::string start = parts_.scenes.label();
  std::map<std::string, std::string> firstHop{{start, ""}};
  std::deque<std::string> queue{start};
  while (!queue.empty()) {
    const std::string here = queue.front();
    queue.pop_front();
    if (here == goal) return firstHop.at(here);
    const Place* place = data_.place(here);
    if (place == nullptr) continue;
    std::vector<std::string> ways;
    // Only close-ups and puzzles have a way back; a room is left by its exits.
    if (place->kind != SceneKind::Room) ways.push_back(place->back);
    for (const Exit& exit : place->exits) {
      if (std::ranges::all_of(exit.needs, [this](int need) { return done(need); })) ways.push_back(exit.to);
    }
    for (const std::string& next : ways) {
      if (firstHop.emplace(next, here == start ? next : firstHop.at(here)).second) queue.push_back(next);
    }
  }
  return std::nullopt;
}

// An exit is a tap on the clip named after its scene. Going back uses the back button, which in a
// puzzle sits inside "skippanels".
std::optional<Move> ScriptedRules::leave(const std::string& to) const {
  const Place* here = data_.place(parts_.scenes.label());
  if (here == nullptr) return std::nullopt;
  if (here->kind == SceneKind::Room || to != here->back) return Move::tap(to);
  return Move::tap(here->kind == SceneKind::Puzzle ? "skippanels.downbtn" : "downbtn");
}

Move ScriptedRules::moveFor(int index) const {
  const Step& next = step(index);
  const Inventory& inventory = parts_.inventory;
  switch (next.kind) {
    case Step::Kind::Take:
    case Step::Kind::Tap:
      return Move::tap(next.clip);
    case Step::Kind::Lock:
      return parts_.primitives.moveToOpen(lockOf(next));
    case Step::Kind::Puzzle:
      return board_ != nullptr ? board_->nextMove() : Move::wait();
    case Step::Kind::Use:
      // A use by tap takes two moves: the first selects the item in the strip, and the next call
      // finds it selected and taps the target.
      if (!next.byTap) return Move::drag(inventory.pathOf(next.item), next.clip);
      return Move::tap(inventory.selected() == next.item ? next.clip : inventory.pathOf(next.item));
    case Step::Kind::Look:
      return Move::wait();  // Done on entering the scene.
  }
  return Move::wait();
}

Move ScriptedRules::nextMove() {
  const auto next = nextStep();
  if (!next) return Move::wait();
  if (step(*next).scene == parts_.scenes.label()) return moveFor(*next);
  const auto hop = towards(step(*next).scene);
  const auto move = hop ? leave(*hop) : std::nullopt;
  return move.value_or(Move::wait());
}

Hint ScriptedRules::hint() {
  const auto next = nextStep();
  if (!next) return Hint::back();
  const Step& due = step(*next);
  const std::string label = parts_.scenes.label();
  if (due.scene == label) {
    // Item 3 gets the record 103, which sets it apart from a hotspot's `hintId`.
    if (due.kind == Step::Kind::Use) return Hint::useItem(kItemHints + due.item, due.item, due.clip);
    if (due.kind == Step::Kind::Puzzle)
      return board_ != nullptr ? Hint::pointer(board_->nextMove().path) : Hint{};
    // The wheel to turn next, or the check button.
    if (due.kind == Step::Kind::Lock) return Hint::pointer(parts_.primitives.moveToOpen(lockOf(due)).path);
    return Hint::pointer(due.clip);
  }
  const auto hop = towards(due.scene);
  const Place* here = data_.place(label);
  // With no way on, or when the way on is the back button, the hint is to go back.
  if (!hop || here == nullptr || (here->kind != SceneKind::Room && *hop == here->back)) return Hint::back();
  const Place* way = data_.place(*hop);
  if (way->kind != SceneKind::Room) return Hint::room(way->hintId, *hop);
  return Hint::pointer(*hop);
}

}  // namespace nimbo
