/*
 * Builds a level from a root clip and a maker of rules, then steers it from scene to scene. A
 * scene change arrives through `scenes_.entered` at `enter`, which clears what the last scene left
 * open, then sends the runtime's own scenes to their handlers and content scenes to the story and
 * the rules. Buttons arrive through the signals connected in `wire`. A game begins in `startgame`,
 * halts and continues through `removel` and `resume`, and ends in `congHandler`. `nextMove` reads
 * the same state to name a player's next step.
 */
#include "level/LevelRuntime.h"

namespace nimbo {
namespace {

/// The scenes in which the player explores, as opposed to those that tell the story.
bool isExplored(SceneKind kind) {
  return kind == SceneKind::Room || kind == SceneKind::CloseUp || kind == SceneKind::Puzzle ||
         kind == SceneKind::ItemCloseUp;
}

Hint pointAtObjective() { return Hint::pointer("levelobj"); }

}  // namespace

std::unique_ptr<Level> makeLevel(ClipPtr root, const RulesMaker& makeRules, Stage& stage, LevelHost& host,
                                 CommonCode& common) {
  return std::make_unique<LevelRuntime>(std::move(root), makeRules, stage, host, common);
}

// Members are built in the order of their declaration: the parts, then the rules that receive
// them, then the components that take `*rules_`. The lambda given to `inventory_` reads `rules_`
// when it is called, so no item name may be asked for until the rules exist.
LevelRuntime::LevelRuntime(ClipPtr root, const RulesMaker& makeRules, Stage& stage, LevelHost& host,
                           CommonCode& common)
    : root_(std::move(root)),
      host_(host),
      common_(common),
      save_(stage, host),
      scenes_(stage, root_->at("gamecontainer.gameMc").ptr()),
      sounds_(host),
      messages_(stage, scenes_),
      inventory_(stage, scenes_, save_, [this](int item) { return rules_->itemName(item); }),
      hintDisplay_(stage, host, scenes_, save_, inventory_, sounds_),
      hintRequests_(stage, host, save_, hintDisplay_),
      primitives_(scenes_, save_, sounds_, messages_, inventory_, hintDisplay_),
      tutorial_(stage, host, scenes_, save_),
      puzzlePanel_(stage, host, scenes_, save_, sounds_),
      headUpDisplay_(stage, host, scenes_, save_),
      rules_(makeRules({stage, host, save_, scenes_, sounds_, messages_, inventory_, hintDisplay_,
                        hintRequests_, primitives_, tutorial_, puzzlePanel_, headUpDisplay_})),
      itemHandling_(stage, host, scenes_, inventory_, hintDisplay_, sounds_, *rules_),
      navigation_(stage, host, scenes_, inventory_, itemHandling_, hintRequests_, sounds_, *rules_),
      story_(stage, host, scenes_, save_, tutorial_, sounds_, *rules_),
      timer_(stage, common, save_, headUpDisplay_),
      inventoryBar_(stage, host, scenes_, inventory_, hintDisplay_),
      settings_(stage, host, common, scenes_, sounds_),
      completion_(host, scenes_),
      title_(host, scenes_, save_, sounds_) {
  for (const char* label : {"start", "game", "empty", "cong", "main1"}) {
    if (!scenes_.has(label)) throw MissingClip("the level has no scene \"" + std::string(label) + "\"");
  }
  story_.requireParts();
  wire();
}

void LevelRuntime::wire() {
  scenes_.entered.connect([this](const std::string& label) { enter(label); });
  inventory_.landed.connect([this](int item) { rules_->itemLanded(item); });
  hintRequests_.charged.connect([this] { updateCoins(); });
  completion_.replayPressed.connect([this] { replay(); });

  headUpDisplay_.hintPressed.connect([this] { BghintFun(); });
  headUpDisplay_.objectivePressed.connect([this] {
    hintDisplay_.GlowVisFalseFun();
    sounds_.click();
    story_.showObjective();
  });
  headUpDisplay_.coinsPressed.connect([this] {
    hintDisplay_.GlowVisFalseFun();
    sounds_.click();
    host_.earnCoins(0);
  });

  inventoryBar_.settingsPressed.connect([this] {
    hintDisplay_.GlowVisFalseFun();
    settings_.open();
  });
  settings_.skipAnswered.connect([this](bool granted) {
    // A granted skip ends the level through the same scene as a normal finish; `congHandler` tells
    // the two apart by `host_.lskipvar()`.
    if (granted) scenes_.show("cong");
    updateCoins();
  });

  puzzlePanel_.backPressed.connect([this] { navigation_.back(); });
  puzzlePanel_.hintPressed.connect([this] { BghintFun(); });
  // Puzzles 1, 2 and 3 pass 1, 3 and 5 as the first argument.
  puzzlePanel_.textHintPressed.connect(
      [this](int puzzle) { hintDisplay_.showText(2 * puzzle - 1, rules_->puzzleHint(puzzle)); });
  puzzlePanel_.resetPressed.connect([this](int puzzle) {
    hintDisplay_.GlowVisFalseFun();
    rules_->resetPuzzle(puzzle);
  });
  puzzlePanel_.skipped.connect([this](int puzzle) {
    hintDisplay_.GlowVisFalseFun();
    updateCoins();
    rules_->puzzleSkipped(puzzle);
  });
}

// Runtime scenes get the default, a `Picture` without a way back, because the rules must not be
// asked about them. That kind is not explored, so `enter` hides the play area and `BghintFun`
// gives no hint.
SceneInfo LevelRuntime::describe(const std::string& label) const {
  return isRuntimeScene(label) ? SceneInfo{} : rules_->describe(label);
}

void LevelRuntime::enter(const std::string& label) {
  const SceneInfo info = describe(label);
  itemHandling_.upFun1();
  hintDisplay_.GlowVisFalseFun();
  hintDisplay_.hideText();
  messages_.hide();
  puzzlePanel_.close();
  if (info.kind != SceneKind::Objective) tutorial_.hide();
  scenes_.at("playArea").setVisible(isExplored(info.kind) || info.kind == SceneKind::Objective);
  headUpDisplay_.showHintPrice(info.kind != SceneKind::Puzzle);
  scenes_.at("downbtn").setVisible(info.kind == SceneKind::CloseUp);
  scenes_.at("closeBtn").setVisible(info.kind == SceneKind::ItemCloseUp);

  if (label == "game") return startgame();
  if (label == "cong") return congHandler();
  if (label == "empty") return scenes_.show("start");
  if (label == "start") return title_.startHandler();
  if (!isRuntimeScene(label)) enterContent(label, info);
}

void LevelRuntime::enterContent(const std::string& label, const SceneInfo& info) {
  // An item close-up is no place to resume at, so the room, close-up or puzzle stored before it
  // stays the resume scene.
  const bool resumable = isExplored(info.kind) && info.kind != SceneKind::ItemCloseUp;
  if (resumable) save_.resumeAt(label);
  if (!info.back.empty()) scenes_.backFrame = info.back;
  if (label == "main1") tutorial_.enterFirstRoom();
  if (info.kind == SceneKind::Puzzle) puzzlePanel_.skipCount1();
  story_.enter(info);
  // The story may already have shown another scene, and the rules may do so as well. The label is
  // therefore compared twice, so that the steps below are not done for a scene that has gone.
  if (scene() == label) rules_->enter(label);
  if (scene() != label) return;

  if (info.kind == SceneKind::Room || rules_->goalReached()) showProgress();
  // A level that was left between its goal and its ending resumes where nothing is left to do.
  if (resumable && rules_->goalReached()) hintDisplay_.showHint(pointAtObjective());
}

void LevelRuntime::showProgress() {
  headUpDisplay_.showProgress(rules_->milestones());
  if (rules_->goalReached()) headUpDisplay_.showGoalReached();
}

void LevelRuntime::startgame() {
  scenes_.backFrame.clear();
  scenes_.lastFrame.clear();
  play();
  inventory_.hideinventary();
  headUpDisplay_.showLevelNumber();
  updateCoins();
  showProgress();
  scenes_.show(story_.firstScene());
}

void LevelRuntime::play() {
  // A level that resumes with its settings panel open stays paused: the timer runs, but its ticks
  // do not count.
  common_.pausevar = settings_.isOpen();
  timer_.start();
  sounds_.gamesound();
  navigation_.start();
}

void LevelRuntime::resume() {
  if (!isRuntimeScene(scene())) play();
}

// Halts sound, clock and taps but leaves the scene and the saved fields alone, so that `resume`
// can set the level going again.
void LevelRuntime::removel() {
  host_.soundOff();
  timer_.stop();
  navigation_.stop();
  itemHandling_.upFun1();
  inventoryBar_.stopScrolling();
}

void LevelRuntime::unload() {
  // The rest ends with the components, which are destroyed as soon as the current event is over.
  root_->remove();
  timer_.stop();
  navigation_.stop();
  itemHandling_.upFun1();
  // Unlike `removel`, this also ends the scene's own handlers and delays, and the next line drops
  // a write still to come.
  scenes_.scope().reset();
  save_.unload();
}

// The order matters. The time is read first, since it comes from the fields that `resets` clears.
// The timer stops before the map is emptied, or a later tick would mark the new map as a saved
// game. `completed` runs while the fields still hold their values, which the first `clean` does
// not touch.
void LevelRuntime::congHandler() {
  const bool skipped = host_.lskipvar();
  const LevelResult result = resultOf(timeCount(), skipped);
  settings_.close();
  removel();
  completion_.show(result);
  rules_->completed(skipped);
  save_.clean();
  host_.shared_object(host_.walkNO(), result);
  save_.resets();
  save_.clean();
}

void LevelRuntime::replay() {
  sounds_.click();
  host_.playAgainFun();
  removel();
  save_.resets();
  save_.clean();
  scenes_.show("empty");
}

void LevelRuntime::BghintFun() {
  // A press during a demonstration does nothing; otherwise the sound plays even in a scene that
  // has no hint to give.
  if (hintDisplay_.demonstrating()) return;
  sounds_.playsound("hintsnd");
  hintDisplay_.GlowVisFalseFun();
  if (isExplored(describe(scene()).kind)) {
    hintRequests_.give(rules_->goalReached() ? pointAtObjective() : rules_->hint());
  }
}

void LevelRuntime::updateCoins() {
  headUpDisplay_.updateCoins();
  puzzlePanel_.updateCoins();
  completion_.updateCoins();
  title_.updateCoins();
}

void LevelRuntime::SupFun() {
  if (!isRuntimeScene(scene())) inventory_.SupFun();
}

// The checks go from locked input through open panels, the title and story scenes to the rules,
// which may therefore count on unlocked input and no open panel.
Move LevelRuntime::nextMove() {
  if (scenes_.locked()) return Move::wait();
  if (const auto move = closeWhatIsOpen()) return *move;
  if (scene() == "start") return title_.nextMove();
  const SceneKind kind = describe(scene()).kind;
  if (!isExplored(kind)) return story_.nextMove(kind);
  return rules_->goalReached() ? Move::tap("levelobj") : withinReach(rules_->nextMove());
}

std::optional<Move> LevelRuntime::closeWhatIsOpen() const {
  if (auto move = puzzlePanel_.nextMove()) return move;
  if (settings_.isOpen()) return Move::tap("close_sound");
  if (scenes_.findShown("mcHintContainer") != nullptr) return Move::tap("mcHintContainer.but");
  return tutorial_.nextMove();
}

// When the move starts at an item that is scrolled out of reach, this gives a hold on the scroll
// arrow instead. Asked again, it does so until the direction is 0, and then the move itself comes
// through.
Move LevelRuntime::withinReach(const Move& move) const {
  for (const int item : inventory_.items()) {
    if (inventory_.pathOf(item) != move.path) continue;
    const int direction = inventory_.scrollTowards(*inventory_.slotOf(item));
    if (direction != 0) return Move::hold(Inventory::arrowFor(direction));
  }
  return move;
}

}  // namespace nimbo
