/*
 * Turns a level's data into JSON and back, and refuses data that does not hold together. Reading
 * fills the whole LevelData first and then checks it, because scenes, steps and looks refer to one
 * another by label or index. Every refusal made here goes through fail and so ends in a
 * PackageError; a caller gets either a checked level or an exception, never a part of one. Writing
 * checks nothing.
 */
#include "level/scripted/LevelData.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <utility>

#include "level/PuzzlePanel.h"
#include "level/puzzles/Puzzle.h"
#include "platform/packages/Package.h"

namespace nimbo::scripted {
namespace {

using Json = nlohmann::json;

// The lowest number that check accepts is 2, so level 1 cannot be given as data.
constexpr int kLastLevel = 100;
/// The item numbers that the save has taken flags for.
constexpr int kMostItems = 21;
// Achievements count from 1; 0 stands for none and is what a step without the entry gets.
constexpr int kAchievementCount = 17;

// The position of a name is the value of its Step::Kind, in writing and in reading, so the order
// must stay that of the enumeration. The same holds for kLookKinds and Look::Kind.
constexpr std::array kStepKinds{"take", "use", "tap", "lock", "puzzle", "look"};
constexpr std::array kLookKinds{"opens", "appears", "vanishes"};

// Marked noreturn because functions such as sceneKind and whole end with it instead of returning a
// value.
[[noreturn]] void fail(const std::string& what) { throw PackageError("the level's data: " + what); }

template <std::size_t N>
int indexOf(const std::array<const char*, N>& names, const std::string& name) {
  const auto found = std::ranges::find(names, name);
  if (found == names.end()) fail("unknown kind \"" + name + "\"");
  return static_cast<int>(found - names.begin());
}

// Must give the names that sceneKind reads, or a written level could not be read again.
std::string kindName(SceneKind kind) {
  if (kind == SceneKind::Room) return "room";
  return kind == SceneKind::Puzzle ? "puzzle" : "close-up";
}

SceneKind sceneKind(const std::string& name) {
  if (name == "room") return SceneKind::Room;
  if (name == "close-up") return SceneKind::CloseUp;
  if (name == "puzzle") return SceneKind::Puzzle;
  fail("unknown kind of scene \"" + name + "\"");
}

// The whole label has to match, so main1 passes while main12 and main6 do not.
bool isRoomLabel(const std::string& label) { return std::regex_match(label, std::regex("main[1-5]")); }

/// The save keys that each kind of step may write, from the families of the level's save.
bool fitsKey(const Step& step) {
  // The key depends on the kind, so that a step cannot write a flag that belongs to something
  // else. Taking item 7 may write objtaken_7 and nothing else, while using an item may write any
  // key from i_hit1 to i_hit22.
  switch (step.kind) {
    case Step::Kind::Take:
      return step.key == "objtaken_" + std::to_string(step.item);
    case Step::Kind::Use:
      return std::regex_match(step.key, std::regex("i_hit([1-9]|1[0-9]|2[0-2])"));
    case Step::Kind::Tap:
    case Step::Kind::Lock:
      // Not the keys of the puzzle scenes or of the ending's animations.
      return std::regex_match(step.key, std::regex("puzzle([1-9]|[12][0-9]|3[0-3])")) &&
             std::ranges::none_of(kPuzzleScenes,
                                  [&](const PuzzleScene& scene) { return scene.key == step.key; });
    // Key and label must come from the same entry: the key of one puzzle scene does not fit a step
    // in another.
    case Step::Kind::Puzzle:
      return std::ranges::any_of(kPuzzleScenes, [&](const PuzzleScene& scene) {
        return scene.key == step.key && scene.label == step.scene;
      });
    case Step::Kind::Look:
      return std::regex_match(step.key, std::regex("clue[1-4]"));
  }
  return false;
}

/// A whole number that `Whole` holds. A fraction, or a number beyond its range, is refused: converting
/// one would not be defined.
template <typename Whole = int>
Whole whole(const Json& value) {
  // Unsigned numbers are asked for first because is_number_integer is true for them as well, and
  // reading a very large one as signed would change its value. 3000000000 is refused as an int but
  // accepted as a 32-bit unsigned number; -1 is the other way round, and 3.0 is refused for both.
  if (value.is_number_unsigned()) {
    if (const auto number = value.get<std::uint64_t>(); std::in_range<Whole>(number))
      return static_cast<Whole>(number);
  } else if (value.is_number_integer()) {
    if (const auto number = value.get<std::int64_t>(); std::in_range<Whole>(number))
      return static_cast<Whole>(number);
  }
  fail(value.dump() + " is not a whole number in range");
}

std::vector<int> wholes(const Json& list) {
  if (!list.is_array()) fail(list.dump() + " is not a list");
  std::vector<int> numbers;
  for (const Json& entry : list) numbers.push_back(whole(entry));
  return numbers;
}

// Reads a list of step indices, counted from 0, so that later code can use them on the steps
// directly. With 12 steps, 11 is the highest allowed. The text in what opens the message of a
// refusal.
std::vector<int> indices(const Json& list, int count, const char* what) {
  std::vector<int> result = wholes(list);
  for (const int index : result) {
    if (index < 0 || index >= count) fail(std::string(what) + " " + std::to_string(index) + " is no step");
  }
  return result;
}

/// What a step must be in itself; its scene and whether another step writes its key are checked with all.
void checkStep(const LevelData& data, const Step& step) {
  // Other kinds carry an item number too, but it is not looked at.
  const bool needsItem = step.kind == Step::Kind::Take || step.kind == Step::Kind::Use;
  if (needsItem && (step.item < 1 || step.item > data.items))
    fail("no item has the number " + std::to_string(step.item));
  if (!fitsKey(step)) fail("a step may not write " + step.key);
  if (step.kind == Step::Kind::Lock) {
    // Each entry of the answer is the frame that one wheel must show, from 1 to 99.
    const bool wheelsFit =
        !step.answer.empty() && step.answer.size() <= 9 &&
        std::ranges::all_of(step.answer, [](int frame) { return frame >= 1 && frame <= 99; });
    if (!wheelsFit) fail("a lock has 1 to 9 wheels");
  }
  if (step.achievement < 0 || step.achievement > kAchievementCount)
    fail("no achievement has the number " + std::to_string(step.achievement));
  if (step.miniPuzzle && step.kind != Step::Kind::Puzzle) fail("only a puzzle pays the mini-puzzle reward");
  if (step.kind == Step::Kind::Puzzle) {
    // The scene is looked up without a test for null, so check must have confirmed that it exists
    // before it calls checkStep.
    if (data.place(step.scene)->kind != SceneKind::Puzzle) fail("a puzzle is played in a puzzle scene");
    try {
      // Built only to see whether the constructor refuses the kind, difficulty or seed; the object
      // is dropped at once. Its invalid_argument becomes the same error as every other refusal.
      Puzzle(step.puzzle, step.difficulty, step.seed);
    } catch (const std::invalid_argument& error) {
      fail(error.what());
    }
  }
}

// The order matters: the labels are gathered before anything that refers to a scene is tested, and
// a step's scene is confirmed before checkStep uses it.
void check(const LevelData& data) {
  if (data.level < 2 || data.level > kLastLevel)
    fail("no level has the number " + std::to_string(data.level));
  if (data.items < 1 || data.items > kMostItems) fail("a level has 1 to 21 items");
  const int steps = static_cast<int>(data.steps.size());
  if (steps == 0 || steps > LevelData::kMaxSteps) fail("a level has 1 to 64 steps");
  // The goal is an index into the steps, so a level with 12 steps allows 0 to 11.
  if (data.goal < 0 || data.goal >= steps) fail("the goal is no step");

  std::set<std::string> labels;
  for (const Place& place : data.places) {
    const bool room = isRoomLabel(place.label);
    // Accepts zoom1 to zoom39 and zoom41 to zoom43; there is no zoom40.
    const bool known = room || std::regex_match(place.label, std::regex("zoom([1-9]|[1-3][0-9]|4[1-3])"));
    // Label and kind must agree both ways: main2 cannot be a close-up, and zoom5 cannot be a room.
    if (!known || room != (place.kind == SceneKind::Room)) fail("a scene may not be called " + place.label);
    if (place.kind == SceneKind::Puzzle && !place.label.starts_with("zoom4")) {
      fail("the puzzle scenes are zoom41 to zoom43");
    }
    if (!labels.insert(place.label).second) fail("the scene " + place.label + " is given twice");
  }
  if (!labels.contains("main1")) fail("the first room main1 is missing");
  const auto knownScene = [&](const std::string& label) {
    if (!labels.contains(label)) fail("there is no scene " + label);
  };
  // A second pass, since a scene may lead to one that stands later in the list. A room's own back
  // entry is not tested.
  for (const Place& place : data.places) {
    if (place.kind != SceneKind::Room) knownScene(place.back);
    for (const Exit& exit : place.exits) knownScene(exit.to);
  }

  // Each step needs a key of its own; with a shared one, the save could not tell which of the two
  // steps was done.
  std::set<std::string> keys;
  for (const Step& step : data.steps) {
    knownScene(step.scene);
    checkStep(data, step);
    if (!keys.insert(step.key).second) fail("two steps write " + step.key);
  }
  for (const Look& look : data.looks) {
    knownScene(look.scene);
    if (look.step < 0 || look.step >= steps) fail("a look follows no step");
  }
}

}  // namespace

// Null when no scene has the label. The pointer leads into places, so it holds only until that
// list is changed.
const Place* LevelData::place(std::string_view label) const {
  const auto found = std::ranges::find(places, label, &Place::label);
  return found != places.end() ? &*found : nullptr;
}

// The names written here are the ones that fromJson asks for, so an entry renamed or dropped in
// one must change in the other.
std::string LevelData::toJson() const {
  Json json{{"level", level}, {"items", items}, {"goal", goal}, {"flourish", flourish}};
  for (const Place& place : places) {
    Json exits = Json::array();
    for (const Exit& exit : place.exits) exits.push_back({{"to", exit.to}, {"needs", exit.needs}});
    json["places"].push_back({{"label", place.label},
                              {"kind", kindName(place.kind)},
                              {"back", place.back},
                              {"hint", place.hintId},
                              {"clue", place.showsClue},
                              {"exits", exits}});
  }
  for (const Step& step : steps) {
    json["steps"].push_back({{"kind", kStepKinds.at(static_cast<std::size_t>(step.kind))},
                             {"scene", step.scene},
                             {"clip", step.clip},
                             {"key", step.key},
                             {"needs", step.needs},
                             {"item", step.item},
                             {"byTap", step.byTap},
                             {"sound", step.sound},
                             {"says", step.says},
                             {"answer", step.answer},
                             {"check", step.checkButton},
                             {"puzzle", step.puzzle},
                             {"difficulty", step.difficulty},
                             {"seed", step.seed},
                             {"achievement", step.achievement},
                             {"mini", step.miniPuzzle}});
  }
  // Pushing would create the list only with the first look, and fromJson demands the entry, so a
  // level without looks needs the empty list. Places and steps do without this, since check
  // refuses a level that has none.
  json["looks"] = Json::array();
  for (const Look& look : looks) {
    json["looks"].push_back({{"kind", kLookKinds.at(static_cast<std::size_t>(look.kind))},
                             {"scene", look.scene},
                             {"clip", look.clip},
                             {"step", look.step}});
  }
  return json.dump(1);
}

// Entries read with at are required, and a missing one throws. Only flourish, achievement and mini
// may be left out.
LevelData LevelData::fromJson(std::string_view text) {
  LevelData data;
  try {
    const Json json = Json::parse(text);
    data.level = whole(json.at("level"));
    data.items = whole(json.at("items"));
    data.goal = whole(json.at("goal"));
    data.flourish = json.value("flourish", false);
    // The exits are read before the steps but refer to them by index, so the number of steps is
    // taken in advance.
    const int steps = static_cast<int>(json.at("steps").size());
    for (const Json& entry : json.at("places")) {
      Place& place = data.places.emplace_back();
      place.label = entry.at("label").get<std::string>();
      place.kind = sceneKind(entry.at("kind").get<std::string>());
      place.back = entry.at("back").get<std::string>();
      place.hintId = whole(entry.at("hint"));
      place.showsClue = entry.at("clue").get<bool>();
      for (const Json& exit : entry.at("exits")) {
        place.exits.push_back(
            {exit.at("to").get<std::string>(), indices(exit.at("needs"), steps, "an exit needs")});
      }
    }
    for (const Json& entry : json.at("steps")) {
      Step& step = data.steps.emplace_back();
      step.kind = static_cast<Step::Kind>(indexOf(kStepKinds, entry.at("kind").get<std::string>()));
      step.scene = entry.at("scene").get<std::string>();
      step.clip = entry.at("clip").get<std::string>();
      step.key = entry.at("key").get<std::string>();
      step.needs = indices(entry.at("needs"), steps, "a step needs");
      step.item = whole(entry.at("item"));
      step.byTap = entry.at("byTap").get<bool>();
      step.sound = entry.at("sound").get<std::string>();
      step.says = entry.at("says").get<std::string>();
      step.answer = wholes(entry.at("answer"));
      step.checkButton = entry.at("check").get<bool>();
      step.puzzle = entry.at("puzzle").get<std::string>();
      step.difficulty = whole(entry.at("difficulty"));
      // A seed may use all 32 bits, so it can be larger than an int holds.
      step.seed = whole<std::uint32_t>(entry.at("seed"));
      // Read through whole rather than with a default from value, which would cut a fraction such
      // as 2.5 down to 2 instead of refusing it.
      step.achievement = entry.contains("achievement") ? whole(entry.at("achievement")) : 0;
      step.miniPuzzle = entry.value("mini", false);
    }
    for (const Json& entry : json.at("looks")) {
      data.looks.push_back({static_cast<Look::Kind>(indexOf(kLookKinds, entry.at("kind").get<std::string>())),
                            entry.at("scene").get<std::string>(), entry.at("clip").get<std::string>(),
                            whole(entry.at("step"))});
    }
  } catch (const Json::exception& error) {
    // Broken JSON, a missing entry and a value of the wrong type all arrive here and leave as the
    // one kind of error that callers have to expect.
    fail(error.what());
  }
  check(data);
  return data;
}

}  // namespace nimbo::scripted
