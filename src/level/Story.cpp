/*
 * Leads the player through the scenes around the play itself, each handing on to the next one that
 * the level has. `firstScene` picks the start from the save, `enter` runs the entry for the
 * scene's kind, and the handlers bound there record what was seen and move on. Story pages,
 * animations and cut-scenes already seen are cut short when entered again. The objective leads
 * back to the saved label, so `endOpeningStory` sets that to the first room before showing it.
 */
#include "level/Story.h"

#include <algorithm>
#include <array>
#include <vector>

#include "level/Inventory.h"

namespace nimbo {
namespace {

constexpr const char* kIntroSeen = "ipuzzle11";
constexpr const char* kOpeningRead = "puzzlesolved1";
constexpr const char* kObjectiveSeen = "puzzle45";
constexpr const char* kClosingRead = "puzzlesolved4";
constexpr const char* kFirstRoom = "main1";

/// What the story shows in its scenes, found anywhere below the scene's frame of the level.
struct Parts {
  SceneKind kind;
  std::vector<std::string_view> names;
};
const std::array<Parts, 4> kParts{{
    {SceneKind::OpeningStory, {"starttext"}},
    {SceneKind::Objective, {"bg", "obj1e", "goalItem", "downbtn1"}},
    {SceneKind::ClosingStory, {"starttext2"}},
    {SceneKind::FinalAnimation, {"finalanim"}},
}};

/// Whether a clip of `symbol` on `frame` has a clip named `name` below it, the clips below it standing on
/// their first frames as they do when they are made.
bool holdsPart(const Symbol& symbol, int frame, std::string_view name) {
  // A placement counts only while its frame range covers the frame: one on frames 3 to 7 is there
  // for a label on frame 5, not for one on 8.
  return std::ranges::any_of(symbol.children, [&](const Placement& child) {
    return frame >= child.firstFrame && frame <= child.lastFrame &&
           (child.name == name || holdsPart(*child.symbol, 1, name));
  });
}

}  // namespace

void Story::requireParts() const {
  const Symbol& level = scenes_.gameMc().symbol();
  for (const Label& label : level.labels) {
    if (isRuntimeScene(label.name)) continue;
    const SceneKind kind = rules_.describe(label.name).kind;
    const auto parts = std::ranges::find(kParts, kind, &Parts::kind);
    if (parts == kParts.end()) continue;
    for (const std::string_view name : parts->names) {
      if (!holdsPart(level, label.frame, name)) {
        throw MissingClip("the scene \"" + label.name + "\" has no \"" + std::string(name) + '"');
      }
    }
  }
}

Story::Story(Stage& stage, LevelHost& host, Scenes& scenes, LevelSave& save, Tutorial& tutorial,
             const LevelSounds& sounds, LevelRules& rules)
    : host_(host),
      scenes_(scenes),
      save_(save),
      tutorial_(tutorial),
      sounds_(sounds),
      rules_(rules),
      scope_(stage) {}

std::optional<std::string> Story::sceneOf(SceneKind kind) const {
  for (const Label& label : scenes_.gameMc().symbol().labels) {
    if (!isRuntimeScene(label.name) && rules_.describe(label.name).kind == kind) return label.name;
  }
  return std::nullopt;
}

// The result lets a caller fall through to the next stage when the level has no such scene.
bool Story::show(SceneKind kind) {
  const auto label = sceneOf(kind);
  if (label) scenes_.show(*label);
  return label.has_value();
}

std::string Story::firstScene() {
  const std::string resume = save_.currentlabel();
  // With no usable label the kind falls back to `Picture`, which sends the save to the first room
  // below. A save whose objective is not yet seen takes this path, and the loop can still return
  // an opening scene before that room.
  const bool canResume = save_.flag(kObjectiveSeen) && scenes_.has(resume) && !isRuntimeScene(resume);
  const SceneKind kind = canResume ? rules_.describe(resume).kind : SceneKind::Picture;
  // Only a damaged save, or one of an older version of the level, names a scene with no way on.
  if (kind == SceneKind::Picture || kind == SceneKind::ItemCloseUp || kind == SceneKind::Objective) {
    save_.setCurrentlabel(kFirstRoom);
  }
  // Checked in playing order: the first scene that the level has and the save has not marked as
  // seen wins.
  for (const auto& [opening, seen] : {std::pair{SceneKind::Intro, kIntroSeen},
                                      {SceneKind::OpeningStory, kOpeningRead},
                                      {SceneKind::Objective, kObjectiveSeen}}) {
    if (const auto label = sceneOf(opening); label && !save_.flag(seen)) return *label;
  }
  return save_.currentlabel();
}

void Story::enter(const SceneInfo& scene) {
  Scope& scope = scenes_.scope();
  switch (scene.kind) {
    case SceneKind::Intro:
      return intro();
    case SceneKind::OpeningStory:
      return pages(scenes_.at("starttext"), kOpeningRead, [this] { endOpeningStory(); });
    case SceneKind::Objective:
      return objective();
    case SceneKind::ClosingStory:
      return pages(scenes_.at("starttext2"), kClosingRead, [this] { endClosingStory(); });
    case SceneKind::FinalAnimation:
      return animation(scenes_.at("finalanim"), "puzzle31", "levels", [this, &scope] {
        // `stopAt` has just unlocked input; it stays locked now until the change to "cong" unlocks
        // it.
        scenes_.enablefalse();
        scope.after(1500ms, [this] { scenes_.show("cong"); });
      });
    case SceneKind::StarCount:
      return animation(scenes_.at("gameanim"), "puzzle30", "", [this, &scope, next = scene.back] {
        scenes_.at("gameanim.txt").setText(host_.StarBox_Count());
        scenes_.at("gameanim.bar").gotoAndStop(host_.StarBox_Count());
        scope.after(1s, [this, next] { scenes_.show(next); });
      });
    case SceneKind::Cutscene:
      return cutscene(scene.back);
    case SceneKind::EndText:
      return pages(scenes_.at("endtext"), "puzzlesolved2",
                   [this, &scope] { scope.after(300ms, [this] { endOpeningStory(); }); });
    default:
      return;
  }
}

void Story::intro() {
  save_.resumeAt(scenes_.label());
  Clip& mc41 = scenes_.at("mc41");
  Scope& scope = scenes_.scope();
  scope.on(mc41, Touch::Tap, [this](const TouchEvent& event) {
    if (event.target.name() == "skipbtn") endIntro();
  });
  // The intro rests at "a2" for 2.3 seconds and then plays on to "a3", which ends it like a tap on
  // skip.
  scenes_.stopAt(mc41, "a2", [&scope, &mc41] { scope.after(2300ms, [&mc41] { mc41.play(); }); });
  scenes_.stopAt(mc41, "a3", [this] { endIntro(); });
  mc41.play();
}

void Story::endIntro() {
  save_.record(kIntroSeen, 1);
  if (!show(SceneKind::OpeningStory)) endOpeningStory();
}

void Story::pages(Clip& story, const std::string& readKey, const Action& end) {
  if (save_.flag(readKey)) return end();
  const auto turnTo = [&story](int page) {
    story.gotoAndStop(page);
    // There is nothing to go back to from the first page.
    if (Clip* previous = story.find("prevbtn")) previous->setVisible(story.frame() > 1);
  };
  turnTo(1);
  // The key and the end action are captured by copy, as the caller's temporaries are gone when a
  // button is pressed.
  scenes_.scope().on(story, Touch::Press, [=, this, &story](const TouchEvent& event) {
    const std::string& button = event.target.name();
    if (button != "nxtbtn" && button != "prevbtn" && button != "skipbtn") return;
    sounds_.click();
    if (story.name() == "starttext" && button != "skipbtn") sounds_.click();  // Its pages turn louder.
    if (button == "prevbtn") return turnTo(story.frame() - 1);
    // On the last page next falls through and ends the story like skip: with 3 pages, the third
    // press of next does it.
    if (button == "nxtbtn" && story.frame() < story.length()) return turnTo(story.frame() + 1);
    save_.record(readKey, true);
    story.hide();
    end();
  });
}

void Story::endOpeningStory() {
  save_.setCurrentlabel(kFirstRoom);
  showObjective();
}

void Story::showObjective() {
  if (!show(SceneKind::Objective)) scenes_.show(save_.currentlabel());
}

void Story::objective() {
  // Read before the flag is set further down, or the button would show its second frame on the
  // first visit too.
  const bool seenBefore = save_.flag(kObjectiveSeen);
  const std::string from = save_.currentlabel();
  save_.resumeAt(from);
  save_.set(kOpeningRead, true);
  save_.record(kObjectiveSeen, 1);
  if (tutorial_.offered() && tutorial_.step() == 1) return scenes_.show(kFirstRoom);
  if (tutorial_.step() == 2) tutorial_.setStep(3);

  const bool inRoom = from.size() == 5 && from.starts_with("main");
  // "main3" gives frame 3; a label of any other shape gives frame 1.
  scenes_.at("bg").gotoAndStop(inRoom ? from.back() - '0' : 1);
  scenes_.at("obj1e").gotoAndStop(rules_.goalReached() ? 2 : 1);
  Clip& goalItem = scenes_.at("goalItem");
  Inventory::showItem(goalItem, goalItem.length());
  Clip& button = scenes_.at("downbtn1");
  button.gotoAndStop(seenBefore ? 2 : 1);
  scenes_.scope().on(button, Touch::Tap, [this] { leaveObjective(); });

  // Timed in the story's own scope, so leaving the objective within 800 ms does not cancel it.
  scope_.after(800ms, [this] {
    // The test of the goal comes first: while it is false, the exchange does not run and
    // `adshow1_` stays free for a later visit.
    if (!rules_.goalReached() || std::exchange(adshow1_, true)) return;
    save_.set("adshow1", true);
    rules_.funActionTaskCompleted();
  });
}

void Story::leaveObjective() {
  sounds_.click();
  if (tutorial_.offered() && tutorial_.step() == 3) tutorial_.setStep(4);
  if (!rules_.goalReached()) return scenes_.show(save_.currentlabel());
  if (!show(SceneKind::ClosingStory)) endClosingStory();
}

void Story::endClosingStory() {
  if (!show(SceneKind::FinalAnimation)) scenes_.show("cong");
}

void Story::animation(Clip& clip, const std::string& seenKey, std::string_view sound, Action end) {
  save_.resumeAt(scenes_.label());
  // The step must be bound before the clip moves, since a clip seen before jumps straight to "a2"
  // and relies on it to go on.
  scenes_.stopAt(clip, "a2", [this, seenKey, end = std::move(end)] {
    save_.record(seenKey, 1);
    end();
  });
  if (save_.flag(seenKey)) return clip.gotoAndStop("a2");
  sounds_.playsound(sound);
  clip.gotoAndPlay(2);
}

void Story::cutscene(const std::string& next) {
  save_.resumeAt(scenes_.label());
  // The scene holds either "scene3" or "scene4", each with its own key. The key is recorded before
  // playing, so a cut-scene broken off is not shown again.
  Clip* first = scenes_.gameMc().find("scene3");
  Clip& clip = first != nullptr ? *first : scenes_.at("scene4");
  const char* seenKey = first != nullptr ? "puzzlesolved5" : "puzzlesolved6";
  if (save_.flag(seenKey)) return scenes_.show(next);
  save_.record(seenKey, true);
  scenes_.enablefalse();
  scenes_.scope().onFrame(clip, clip.length(), [this, next] { scenes_.show(next); });
  clip.gotoAndPlay(2);
}

Move Story::nextMove(SceneKind kind) const {
  if (kind == SceneKind::Objective) return Move::tap("downbtn1");
  // Next is tried before skip, so the pages are turned one by one while both buttons are in sight.
  for (const char* path : {"nxtbtn", "skipbtn"}) {
    if (scenes_.findShown(path) != nullptr) return Move::tap(path);
  }
  return Move::wait();
}

}  // namespace nimbo
