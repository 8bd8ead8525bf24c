/*
 * Turns the TOML source of a level into a compiled package that also carries the level's rules as
 * JSON. Source reads and validates the text, RulesWriter derives steps, needs, places and looks
 * from it, and PackageWriter writes the XML of the scenes from both. They share the props:
 * RulesWriter fills in closeUp and opening, so it must have run before PackageWriter writes. Play,
 * clues and touch targets are checked before the XML is parsed and compiled. Further functions
 * compare the levels of a series and list their versions.
 */
#include "pack/levels/LevelCompiler.h"

#include <toml++/toml.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "level/PuzzlePanel.h"
#include "level/puzzles/Puzzle.h"
#include "level/scripted/ScriptedRules.h"
#include "level/scripted/Solver.h"
#include "pack/ContentError.h"
#include "pack/Files.h"

namespace nimbo::pack {

namespace fs = std::filesystem;
using scripted::LevelData;
using scripted::Look;
using scripted::Place;
using scripted::Step;

namespace {

/// The symbols of clues and lock wheels, in the order of a wheel's frames.
constexpr std::array<std::string_view, 10> kSymbols{"sun",    "moon",  "star", "drop", "leaf",
                                                    "flower", "heart", "bell", "fish", "cloud"};
/// Keys of the steps that taps and locks record; those of the puzzle scenes are left out.
constexpr std::array kTapKeys{1,  2,  3,  5,  6,  7,  9,  10, 11, 13, 14,
                              15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
// Uses have keys of their own, i_hit1 to i_hit22, and are counted apart from the taps and locks.
constexpr int kMostUses = 22;
/// Close-ups are zoom1 to zoom39, but for the final animation's zoom12.
constexpr int kLastCloseUp = 39;
// numberCloseUps steps over this number, because root gives the label zoom12 to the final
// animation. A close-up with that number would put two scenes under one label.
constexpr int kFinalScene = 12;
// Counts the props that serve as clues, not the locks: two locks that name the same prop use up
// one of the four.
constexpr std::size_t kMostClues = 4;
// Half the side of the square that checkTargets takes for an arrow. Nothing here reads the
// template's size, so the two must be changed together.
constexpr double kArrowRadius = 37;  // of the template roomArrow
constexpr double kPlateSide = 120;   // of the template levelPuzzlePlate
// restingPlace lifts an item by this times its zoom, so that its foot and not its middle meets the
// top of a shelf. At zoom 2 the middle lies 60 above that line.
constexpr double kItemFoot = 30;     // below the middle of the template levelItem, at zoom 1
constexpr double kItemInRoom = .6;   // the size in a room of an item lying in the open

// The room's camera: the floor meets the back wall at y = 520 and props are drawn for y = 540.
constexpr double kVanishingY = 290;
// Together with kVanishingY this sets the scale of what stands on the floor: 250 px below the
// vanishing line is full size.
constexpr double kPropLine = 540;

// Rounds to hundredths and writes no trailing zeros: 0.876 becomes 0.88 and 2.0 becomes 2. Scales
// pass through here too, so they are no finer than one hundredth.
std::string num(double value) {
  std::ostringstream out;
  out << std::round(value * 100) / 100;
  return out.str();
}

// The colour and the light may be left out in the source. Source::read fills an empty colour from
// the setting, so later code finds one; an empty light stays empty and means that there is none.
struct Room {
  std::string name, setting, color, light;
  int line = 0;
};

// Either mere furnishing or something with a close-up. readProp fills in what the source says,
// then RulesWriter sets closeUp and opening; after that the props are only read.
struct Prop {
  // use names an item, leads a room, and clue the prop that shows a lock's answer. face and
  // reveals hold the symbol words themselves: those of face show from the start, those of reveals
  // once the prop has opened.
  std::string name, art, room, color, use, leads, clue, face, reveals, puzzle;
  // holds names items and needs names props. readProp takes the names as they come, and checkProp
  // looks them up when all props are known.
  std::vector<std::string> holds, needs;
  // Frames of the lock's wheels, counted from 1 in the order of kSymbols: "star sun" is 3, 1.
  // Empty for a prop without a lock.
  std::vector<int> answer;
  double x = 0, y = 0;
  // byTap is true unless the source says by = "drag", and only a step of the kind Use takes it
  // over.
  bool tap = false, byTap = false, check = false;
  int difficulty = 1;
  int achievement = 0;  ///< Unlocked when the player changes it.
  bool mini = false;    ///< A puzzle that pays the mini-puzzle reward.
  int line = 0;
  int closeUp = 0;  ///< zoomN; 0 for a prop that is only furnishing.
  // Points into the ArtLibrary and owns nothing. readProp rejects a prop whose art is unknown, so
  // every stored prop has it set and mount may follow it unchecked.
  const Element* art_ = nullptr;
  // An index into LevelData::steps, which stays right because steps are only appended. A prop that
  // never changes keeps -1, so test it before using it as an index.
  int opening = -1;  ///< Its step, if it changes.

  // checkProp sees to it that no more than one of the four holds. A prop that opens gets a
  // close-up and, in addSteps, a step; look relies on that when a clue is revealed.
  bool opens() const { return tap || !use.empty() || !answer.empty() || !puzzle.empty(); }
  std::string mount() const { return art_->get("data-mount"); }
};

// An item's number is its place in the source's list, counted from 1, and goes into clip names,
// keys and frames: the third item is obj3, seen3, objtaken_3 and frame 3 of the icons.
struct Item {
  std::string name;
  int line = 0;
  bool goal = false;
};

/// Something a finger must reach in a scene: its extent and the prop of the source that places it.
struct Target {
  // The scene is given by its label, such as main1 or zoom4, and the edges are in pixels of the
  // 1280 by 720 stage.
  std::string scene, what;
  double x0, y0, x1, y1;
  int line;
  std::string owner;  ///< The prop it belongs to; a prop's own targets never hide each other.
};

/// The least a finger needs: a free square of this side.
constexpr double kFingerSide = 48;

/// Whether a free square of `kFingerSide` lies within `target`, on the stage and outside every blocker.
bool reachable(const Target& target, const std::vector<Target>& blockers) {
  // What hangs over the edge of the stage is cut off first, so that a target counts only with the
  // part that shows.
  const double x0 = std::max(target.x0, 0.0), y0 = std::max(target.y0, 0.0);
  const double x1 = std::min(target.x1, 1280.0), y1 = std::min(target.y1, 720.0);
  // A free square, if any, can be pushed left and up until it meets an edge of the target or a blocker.
  std::vector<double> xs{x0}, ys{y0};
  // The pushed square can stop only at the right or lower edge of a blocker, so trying each such x
  // with each such y is enough. Take a target from 0 to 100 both ways and a blocker over its left
  // 40 px: x = 40 passes, since 40 + 48 is at most 100. A blocker 60 px wide leaves no room.
  for (const Target& blocker : blockers) {
    xs.push_back(blocker.x1);
    ys.push_back(blocker.y1);
  }
  for (const double x : xs) {
    for (const double y : ys) {
      if (x < x0 || y < y0 || x + kFingerSide > x1 || y + kFingerSide > y1) continue;
      const bool free = std::ranges::none_of(blockers, [&](const Target& blocker) {
        // The comparisons are strict, so that a square may touch a blocker edge to edge. The
        // candidates start exactly on such edges and would otherwise all fail against their own
        // blocker.
        return x < blocker.x1 && blocker.x0 < x + kFingerSide && y < blocker.y1 &&
               blocker.y0 < y + kFingerSide;
      });
      if (free) return true;
    }
  }
  return false;
}

// The result has exactly four values, so callers may index 0 to 3 unchecked. Missing values and
// words that are no number become 0, and further words are dropped: "1 2" gives 1, 2, 0, 0, and an
// empty attribute gives four zeros.
std::vector<double> numbers(const std::string& text) {
  std::vector<double> values;
  for (const auto& word : splitWords(text)) values.push_back(parseNumber(word).value_or(0));
  values.resize(4, 0);
  return values;
}

/// The source of one level, read from TOML.
class Source {
 public:
  // Parses and checks at once, so that a Source that exists holds a level that has passed read.
  // The art library is kept by reference and the props point into it, so it must outlive this
  // object.
  Source(std::string_view toml, std::string name, const ArtLibrary& art) : name_(std::move(name)), art_(art) {
    try {
      table_ = toml::parse(toml, name_);
    } catch (const toml::parse_error& error) {
      // The parser's error becomes a ContentError with the same name:line in front that fail
      // writes.
      throw ContentError(name_ + ":" + std::to_string(error.source().begin.line),
                         std::string(error.description()));
    }
    read();
  }

  // It throws and so does not come back. Callers build on this: text follows its node right after
  // the test that may fail.
  [[noreturn]] void fail(int line, const std::string& what) const {
    throw ContentError(name_ + ":" + std::to_string(line), what);
  }
  std::string where(int line) const { return name_ + ":" + std::to_string(line); }

  int number = 0, version = 1, chapter = 1, line = 1;
  bool flourish = false;
  std::string objective, goal, final;
  std::vector<std::string> story, ending;
  int storyLine = 1, endingLine = 1, objectiveLine = 1, finalLine = 1;
  std::vector<Room> rooms;
  std::vector<Prop> props;
  std::vector<Item> items;

  // Counts from 1 and gives size + 1 for an unknown name. With rooms "a" and "b", "b" gives 2 and
  // "c" gives 3. Callers take a number above the size as unknown, and read takes one up to the
  // size as a duplicate.
  int roomNumber(const std::string& name) const {
    const auto found = std::ranges::find(rooms, name, &Room::name);
    return static_cast<int>(found - rooms.begin()) + 1;
  }
  // Follows the same convention as roomNumber. Once checkProp has passed, the names in use and
  // holds are known, and RulesWriter takes the numbers without a test.
  int itemNumber(const std::string& name) const {
    const auto found = std::ranges::find(items, name, &Item::name);
    return static_cast<int>(found - items.begin()) + 1;
  }
  // The pointer leads into the vector of props and would dangle once another prop is added.
  // readProp only compares it with null; the other callers run when the vector has stopped
  // growing.
  Prop* prop(const std::string& name) {
    const auto found = std::ranges::find(props, name, &Prop::name);
    return found != props.end() ? &*found : nullptr;
  }

 private:
  static int lineOf(const toml::node& node) { return static_cast<int>(node.source().begin.line); }

  // A misspelt key ends the compile instead of being passed over. The line reported is that of the
  // key's value.
  void allow(const toml::table& table, std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : table) {
      if (std::ranges::find(keys, key.str()) == keys.end()) {
        fail(lineOf(value), "unknown key " + inQuotes(key.str()));
      }
    }
  }

  // required asks only that the key be present; without it a missing key reads as empty text. A
  // value of another type fails in both cases. The parameter line serves only for a missing key,
  // since a node that exists knows its own line.
  std::string text(const toml::table& table, std::string_view key, int line, bool required = false) const {
    const toml::node* node = table.get(key);
    if (node == nullptr) {
      if (required) fail(line, "the key " + inQuotes(key) + " is missing");
      return {};
    }
    if (!node->is_string()) fail(lineOf(*node), inQuotes(key) + " is text");
    return node->as_string()->get();
  }

  // A missing key and an empty list both give an empty result. An element that is not text is
  // reported at its own line.
  std::vector<std::string> texts(const toml::table& table, std::string_view key) const {
    std::vector<std::string> result;
    const toml::node* node = table.get(key);
    if (node == nullptr) return result;
    if (!node->is_array()) fail(lineOf(*node), inQuotes(key) + " is a list of texts");
    for (const toml::node& element : *node->as_array()) {
      if (!element.is_string()) fail(lineOf(element), inQuotes(key) + " is a list of texts");
      result.push_back(element.as_string()->get());
    }
    return result;
  }

  // Only a missing key gives the fallback. A value of another type fails, and so does a fraction
  // such as 2.0.
  int integer(const toml::table& table, std::string_view key, int fallback) const {
    const toml::node* node = table.get(key);
    if (node == nullptr) return fallback;
    if (!node->is_integer()) fail(lineOf(*node), inQuotes(key) + " is a whole number");
    return static_cast<int>(node->as_integer()->get());
  }

  bool boolean(const toml::table& table, std::string_view key) const {
    const toml::node* node = table.get(key);
    if (node == nullptr) return false;
    if (!node->is_boolean()) fail(lineOf(*node), inQuotes(key) + " is true or false");
    return node->as_boolean()->get();
  }

  // Calls read for the tables under key in the order of the file, with the line where each begins.
  // That order counts: it gives rooms and items their numbers, and props their close-ups and keys.
  template <typename Each>
  void each(std::string_view key, Each&& read) const {
    const toml::node* node = table_.get(key);
    if (node == nullptr) return;
    if (!node->is_array_of_tables()) fail(lineOf(*node), "write [[" + std::string(key) + "]]");
    for (const toml::node& element : *node->as_array()) read(*element.as_table(), lineOf(element));
  }

  // Turns each word into its place in kSymbols, counted from 1: "sun" is 1 and "cloud" is 10.
  // Empty text gives an empty list.
  std::vector<int> symbols(const std::string& text, int line) const {
    std::vector<int> frames;
    for (const auto& word : splitWords(text)) {
      const auto found = std::ranges::find(kSymbols, word);
      if (found == kSymbols.end()) fail(line, "unknown symbol " + inQuotes(word));
      frames.push_back(static_cast<int>(found - kSymbols.begin()) + 1);
    }
    return frames;
  }

  // The order of reading is fixed here and not by the file. Rooms come before props, because
  // readProp looks up a prop's room. checkProp runs when all props are in, because a prop may name
  // one that stands further down.
  void read() {
    allow(table_, {"level", "version", "chapter", "objective", "goal", "story", "ending", "final", "room",
                   "prop", "item", "flourish"});
    number = integer(table_, "level", 0);
    version = integer(table_, "version", 1);
    chapter = integer(table_, "chapter", 1);
    flourish = boolean(table_, "flourish");
    if (number < 2 || number > 100) fail(1, "a level described here has a number from 2 to 100");
    if (chapter < 1 || chapter > 3) fail(1, "the chapters are 1, 2 and 3");
    if (version < 1) fail(1, "a version is a whole number from 1");
    objective = text(table_, "objective", 1, true);
    // text has already failed if the key is missing, so the node can be followed without a test.
    objectiveLine = lineOf(*table_.get("objective"));
    goal = text(table_, "goal", 1, true);
    final = text(table_, "final", 1, true);
    finalLine = lineOf(*table_.get("final"));
    story = texts(table_, "story");
    ending = texts(table_, "ending");
    // The texts above are optional as far as texts goes, so the nodes are tested here; without
    // them the line stays 1.
    if (const toml::node* node = table_.get("story")) storyLine = lineOf(*node);
    if (const toml::node* node = table_.get("ending")) endingLine = lineOf(*node);
    // The story may be empty, and root then leaves its scene out. The scene of the ending is
    // written in every level.
    if (ending.empty()) fail(1, "a level has an ending");

    each("room", [this](const toml::table& table, int at) {
      allow(table, {"name", "setting", "color", "light"});
      Room room{text(table, "name", at, true), text(table, "setting", at, true), text(table, "color", at),
                text(table, "light", at), at};
      const Element* setting = art_.find("setting-" + room.setting);
      if (setting == nullptr) fail(at, "unknown setting " + inQuotes(room.setting));
      // The first of the setting's colours stands in for a missing one. checkLevelSeries fills in
      // the same colour, so the two places must change together.
      if (room.color.empty()) room.color = splitWords(setting->get("data-colors")).at(0);
      if (!room.light.empty() && art_.find("light-" + room.light) == nullptr) {
        fail(at, "unknown light " + inQuotes(room.light));
      }
      // Tested before the push, so that a number up to the size can only mean an earlier room.
      if (roomNumber(room.name) <= static_cast<int>(rooms.size()))
        fail(at, "a second room " + inQuotes(room.name));
      rooms.push_back(std::move(room));
    });
    if (rooms.empty() || rooms.size() > 5) fail(1, "a level has 1 to 5 rooms");

    each("item", [this](const toml::table& table, int at) {
      allow(table, {"name", "goal"});
      Item item{text(table, "name", at, true), at, boolean(table, "goal")};
      if (art_.find("item-" + item.name) == nullptr) fail(at, "unknown item " + inQuotes(item.name));
      if (itemNumber(item.name) <= static_cast<int>(items.size()))
        fail(at, "a second item " + inQuotes(item.name));
      items.push_back(std::move(item));
    });
    // The scene writers and checkPlay search for the goal item and follow the result unchecked;
    // this count is what permits it.
    if (std::ranges::count(items, true, &Item::goal) != 1) fail(1, "exactly one item has goal = true");
    if (items.size() > 20) fail(1, "a level has at most 20 items");

    each("prop", [this](const toml::table& table, int at) { readProp(table, at); });
    for (Prop& prop : props) checkProp(prop);
  }

  // Checks a prop against the art and the rooms and adds it to the list. How it fits the items and
  // the other props is left to checkProp.
  void readProp(const toml::table& table, int at) {
    allow(table, {"name", "art", "room", "at", "color", "use", "by", "tap", "lock", "check", "clue", "puzzle",
                  "holds", "needs", "face", "reveals", "leads", "achievement", "mini"});
    Prop prop;
    prop.line = at;
    prop.name = text(table, "name", at, true);
    prop.art = text(table, "art", at, true);
    prop.room = text(table, "room", at, true);
    prop.color = text(table, "color", at);
    prop.use = text(table, "use", at);
    prop.leads = text(table, "leads", at);
    prop.clue = text(table, "clue", at);
    prop.face = text(table, "face", at);
    prop.reveals = text(table, "reveals", at);
    prop.tap = boolean(table, "tap");
    prop.check = boolean(table, "check");
    prop.achievement = integer(table, "achievement", 0);
    prop.mini = boolean(table, "mini");
    if (prop.achievement < 0 || prop.achievement > 17) fail(at, "the achievements are numbered 1 to 17");
    prop.holds = texts(table, "holds");
    prop.needs = texts(table, "needs");
    const std::string by = text(table, "by", at);
    if (!by.empty() && by != "drag" && by != "tap") fail(at, "\"by\" is \"drag\" or \"tap\"");
    // When the key is left out, the text is empty and counts as a tap.
    prop.byTap = by != "drag";

    // Names go unescaped into the XML, which these characters allow. The four beginnings are kept
    // for clips that the writers name themselves, like main2, zoom3, obj1 and seen1. A prop called
    // zoom3 could otherwise share a room with the hotspot of that name.
    const bool wellNamed = !prop.name.empty() && std::ranges::all_of(prop.name, [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
    if (!wellNamed || prop.name.starts_with("main") || prop.name.starts_with("zoom") ||
        prop.name.starts_with("obj") || prop.name.starts_with("seen")) {
      fail(at, "a prop's name is made of a-z, 0-9 and -, and does not begin with main, zoom, obj or seen");
    }
    // The this is needed because the local variable hides the method of the same name.
    if (this->prop(prop.name) != nullptr) fail(at, "a second prop " + inQuotes(prop.name));
    prop.art_ = art_.find("prop-" + prop.art);
    if (prop.art_ == nullptr) fail(at, "unknown prop " + inQuotes(prop.art));
    if (roomNumber(prop.room) > static_cast<int>(rooms.size()))
      fail(at, "unknown room " + inQuotes(prop.room));

    // Whole numbers and fractions are both accepted, and 300 is read as 300.0. A missing key ends
    // in the same error as a list of the wrong length.
    const toml::node* place = table.get("at");
    const toml::array* position = place != nullptr ? place->as_array() : nullptr;
    if (position == nullptr || position->size() != 2 || !(*position)[0].is_number() ||
        !(*position)[1].is_number()) {
      fail(at, "\"at\" is [x, y]");
    }
    prop.x = (*position)[0].value<double>().value_or(0);
    prop.y = (*position)[1].value<double>().value_or(0);

    if (const toml::node* lock = table.get("lock"))
      prop.answer = symbols(text(table, "lock", at), lineOf(*lock));
    // Called for the test alone, so that a bad word is reported at this prop. The frames are
    // dropped; the words are kept, since clueArt draws from them.
    symbols(prop.face, at);
    symbols(prop.reveals, at);
    if (const toml::node* puzzle = table.get("puzzle")) {
      const auto words = splitWords(text(table, "puzzle", at));
      const auto kinds = puzzleKinds();
      if (words.size() != 2 || std::ranges::find(kinds, words[0]) == kinds.end() ||
          (words[1] != "1" && words[1] != "2" && words[1] != "3")) {
        fail(lineOf(*puzzle), "a puzzle is a kind and a difficulty from 1 to 3, as in \"pipes 2\"");
      }
      prop.puzzle = words[0];
      // Only the texts 1, 2 and 3 pass the test above, so the digit's distance from '0' is the
      // difficulty: "2" gives 2.
      prop.difficulty = words[1][0] - '0';
    }
    props.push_back(std::move(prop));
  }

  // Enforces what RulesWriter later takes as given: names that exist, a single way to open, and a
  // clue that agrees with its lock.
  void checkProp(Prop& prop) {
    // No way at all is allowed and makes a prop that never changes. Two ways would need two steps,
    // while opening has room for one.
    const int ways = (prop.tap ? 1 : 0) + (prop.use.empty() ? 0 : 1) + (prop.answer.empty() ? 0 : 1) +
                     (prop.puzzle.empty() ? 0 : 1);
    if (ways > 1) fail(prop.line, "a prop opens in one way: by a tap, a use, a lock or a puzzle");
    if (prop.achievement != 0 && !prop.opens()) fail(prop.line, "an achievement needs a prop that changes");
    if (prop.mini && prop.puzzle.empty()) fail(prop.line, "only a puzzle pays the mini-puzzle reward");
    // propClip draws the changed prop from the art whose name ends in -open, so a prop that
    // changes must have it.
    if (prop.opens() && art_.find("prop-" + prop.art + "-open") == nullptr) {
      fail(prop.line, "the prop " + inQuotes(prop.art) + " has no second look");
    }
    if (!prop.use.empty() && itemNumber(prop.use) > static_cast<int>(items.size())) {
      fail(prop.line, "unknown item " + inQuotes(prop.use));
    }
    for (const auto& item : prop.holds) {
      if (itemNumber(item) > static_cast<int>(items.size()))
        fail(prop.line, "unknown item " + inQuotes(item));
    }
    for (const auto& other : prop.needs) {
      if (this->prop(other) == nullptr) fail(prop.line, "unknown prop " + inQuotes(other));
    }
    if (!prop.leads.empty() && roomNumber(prop.leads) > static_cast<int>(rooms.size())) {
      fail(prop.line, "unknown room " + inQuotes(prop.leads));
    }
    if (!prop.answer.empty()) {
      // An answer of nothing but frame 1, such as "sun sun", matches the wheels before anyone
      // turns them. One other symbol is enough to pass.
      if (std::ranges::all_of(prop.answer, [](int frame) { return frame == 1; })) {
        fail(prop.line, "the lock would open as it stands");
      }
      Prop* clue = this->prop(prop.clue);
      if (clue == nullptr) fail(prop.line, "a lock names the prop that shows its answer: clue = \"…\"");
      // What a clue reveals goes before what its face shows, as it also does in look. The symbols
      // must agree in number and order: for the lock "star sun", a clue "sun star" fails.
      const std::string shown = !clue->reveals.empty() ? clue->reveals : clue->face;
      if (symbols(shown, clue->line) != prop.answer)
        fail(prop.line, "the clue " + inQuotes(prop.clue) + " shows another answer");
    }
    if (!prop.face.empty() && prop.art_->find("data-face") == nullptr)
      fail(prop.line, "the prop has no face for a clue");
    if (!prop.reveals.empty() && prop.art_->find("data-reveals") == nullptr) {
      fail(prop.line, "the prop reveals nothing");
    }
    // look uses the opening of a clue that reveals its symbols; this test makes sure that there
    // will be one.
    if (!prop.reveals.empty() && !prop.opens()) fail(prop.line, "a prop that never changes reveals nothing");
  }

  std::string name_;
  const ArtLibrary& art_;
  toml::table table_;
};

std::string closeUp(const Prop& prop) { return "zoom" + std::to_string(prop.closeUp); }

/// The clip in a room of an item that lies there in the open.
std::string seenInTheRoom(int item) { return "seen" + std::to_string(item); }

/// Derives the level's rules from its source: the steps, what each needs, and the places with their
/// exits. It gives each prop that can be looked at its close-up, and each prop that changes its step.
class RulesWriter {
 public:
  explicit RulesWriter(Source& source) : source_(source) {}

  // Steps refer to each other by their index here, so they are appended but not moved or removed.
  LevelData data;
  std::map<std::string, std::string> puzzleOf;  ///< The puzzle scene of a prop.

  // The order matters. Close-ups are numbered first, since steps name their scenes by them. Rooms
  // go to the front of the places, so that room n is places[n - 1]. All openings must exist before
  // addNeeds refers to them, and addNeeds may add steps for seeing clues, which addDoors must then
  // find. The last two calls need the finished Take steps. Everything is appended to data, so this
  // is to be called once.
  void write() {
    data.level = source_.number;
    data.items = static_cast<int>(source_.items.size());
    data.flourish = source_.flourish;
    numberCloseUps();
    for (std::size_t room = 0; room < source_.rooms.size(); ++room) {
      data.places.push_back({"main" + std::to_string(room + 1), SceneKind::Room});
    }
    for (Prop& prop : source_.props) addSteps(prop);
    for (Prop& prop : source_.props) addNeeds(prop);
    for (Prop& prop : source_.props) addDoors(prop);
    addPlaces();
    addItemsInTheOpen();
  }

 private:
  // Numbers follow the order of the props, with a gap at 12: after 11 comes 13. That leaves 11 +
  // 27 = 38 numbers up to 39. A prop that does not open, holds nothing and shows no symbols keeps
  // 0, and defs draws it as part of the room.
  void numberCloseUps() {
    int next = 0;
    for (Prop& prop : source_.props) {
      const bool shows = prop.opens() || !prop.holds.empty() || !prop.face.empty() || !prop.reveals.empty();
      if (!shows) continue;
      if (++next == kFinalScene) ++next;
      if (next > kLastCloseUp) source_.fail(prop.line, "a level has at most 38 close-ups");
      prop.closeUp = next;
    }
  }

  /// For the prop whose steps are being written.
  int addStep(Step step) {
    // Before the push the size is the new step's index. It is noted under the prop in writing_, so
    // the caller must have set that name, or addDoors would tie the step to the wrong prop's room.
    stepsOf_[writing_].push_back(static_cast<int>(data.steps.size()));
    data.steps.push_back(std::move(step));
    if (data.steps.size() > LevelData::kMaxSteps) source_.fail(1, "a level has at most 64 steps");
    return static_cast<int>(data.steps.size()) - 1;
  }

  // Writes the step that opens the prop, if there is one, and then a Take for each item it holds.
  // The keys come from counters that run in the order of the props, so a tap added in front shifts
  // the keys of the taps and locks after it.
  void addSteps(Prop& prop) {
    if (prop.closeUp == 0) return;
    writing_ = prop.name;
    const std::string scene = closeUp(prop);
    const std::string sound = prop.art_->get("data-sound");
    if (prop.tap || !prop.answer.empty()) {
      if (taps_ >= kTapKeys.size()) source_.fail(prop.line, "a level has at most 22 taps and locks");
      // The n-th tap or lock takes the n-th entry of the table and not n itself: the fourth gets
      // puzzle5.
      const std::string key = "puzzle" + std::to_string(kTapKeys.at(taps_++));
      if (prop.tap) {
        prop.opening =
            addStep({.kind = Step::Kind::Tap, .scene = scene, .clip = prop.name, .key = key, .sound = sound});
      } else {
        // The wheels are a clip of their own, which closeUpScene places under this same name with
        // -lock at its end. The plain name belongs to the prop's clip.
        prop.opening = addStep({.kind = Step::Kind::Lock,
                                .scene = scene,
                                .clip = prop.name + "-lock",
                                .key = key,
                                .sound = "unlock",
                                .answer = prop.answer,
                                .checkButton = prop.check});
      }
    } else if (!prop.use.empty()) {
      if (++uses_ > kMostUses) source_.fail(prop.line, "a level has at most 22 uses");
      std::string says;
      // Only the id goes into the step. PackageWriter::strings writes the text under the same id,
      // built from the close-up's number.
      if (!prop.art_->get("data-says").empty()) says = "says" + std::to_string(prop.closeUp);
      prop.opening = addStep({.kind = Step::Kind::Use,
                              .scene = scene,
                              .clip = prop.name,
                              .key = "i_hit" + std::to_string(uses_),
                              .item = source_.itemNumber(prop.use),
                              .byTap = prop.byTap,
                              .sound = sound,
                              .says = says});
    } else if (!prop.puzzle.empty()) {
      if (puzzles_ >= kPuzzleScenes.size()) source_.fail(prop.line, "a level has at most 3 puzzles");
      // Puzzles take the scenes of the table in turn. The step names the puzzle's scene and not
      // the close-up, and puzzleScene finds the step by that label. The seed comes from the level
      // and the close-up alone, so compiling again gives the same one: level 4 and zoom3 make 4 *
      // 31 + 3 = 127. A prop added in front can change it by shifting the close-ups.
      const PuzzleScene& puzzle = kPuzzleScenes.at(puzzles_++);
      prop.opening = addStep({.kind = Step::Kind::Puzzle,
                              .scene = std::string(puzzle.label),
                              .key = std::string(puzzle.key),
                              .puzzle = prop.puzzle,
                              .difficulty = prop.difficulty,
                              .seed = static_cast<std::uint32_t>(source_.number * 31 + prop.closeUp)});
      puzzleOf[prop.name] = std::string(puzzle.label);
    }
    if (prop.opening >= 0) {
      // This reference must not be used beyond the block, since addStep below may move the steps
      // in memory.
      Step& opening = data.steps[static_cast<std::size_t>(prop.opening)];
      opening.achievement = prop.achievement;
      opening.miniPuzzle = prop.mini;
      // The prop is drawn twice, in its close-up and in its room, and both clips follow the same
      // step.
      data.looks.push_back({Look::Kind::Opens, scene, prop.name, prop.opening});
      data.looks.push_back({Look::Kind::Opens, "main" + std::to_string(source_.roomNumber(prop.room)),
                            prop.name, prop.opening});
    }
    for (const auto& name : prop.holds) {
      const int item = source_.itemNumber(name);
      const int take = addStep({.kind = Step::Kind::Take,
                                .scene = scene,
                                .clip = "obj" + std::to_string(item),
                                .key = "objtaken_" + std::to_string(item),
                                .item = item});
      // An item in a prop that opens waits for the opening and appears with it. One on a prop that
      // never changes shows from the start.
      if (prop.opening >= 0) {
        data.steps[static_cast<std::size_t>(take)].needs.push_back(prop.opening);
        data.looks.push_back({Look::Kind::Appears, scene, "obj" + std::to_string(item), prop.opening});
      }
      data.looks.push_back({Look::Kind::Vanishes, scene, "obj" + std::to_string(item), take});
      // Looks for another Take of the same item; the last step is the one just added and is left
      // out by its address. An item listed twice in one prop is caught as well.
      if (std::ranges::any_of(data.steps, [&](const Step& step) {
            return step.kind == Step::Kind::Take && step.item == item && &step != &data.steps.back();
          })) {
        source_.fail(prop.line, "the item " + inQuotes(name) + " lies in two places");
      }
      // Item numbers count from 1 and the vector from 0. The goal of the rules is the step that
      // takes the goal item, not the item's number.
      if (source_.items.at(static_cast<std::size_t>(item - 1)).goal) data.goal = take;
    }
  }

  /// Seeing the clue of a lock is a step of its own, so that play and hints go to it first.
  int look(const Prop& clue) {
    // Two locks with the same clue share one step, and the clue counts once against the limit.
    if (looks_.contains(clue.name)) return looks_.at(clue.name);
    if (looks_.size() >= kMostClues) source_.fail(clue.line, "a level has at most 4 clues for locks");
    // The step belongs to the clue and not to the lock. It is done where the clue stands, so
    // addDoors must make it wait for the door to that room.
    writing_ = clue.name;
    const int step = addStep({.kind = Step::Kind::Look,
                              .scene = closeUp(clue),
                              .key = "clue" + std::to_string(looks_.size() + 1)});
    // Symbols on a face can be seen at once, while revealed ones need the clue itself to have
    // opened.
    if (!clue.reveals.empty()) data.steps[static_cast<std::size_t>(step)].needs.push_back(clue.opening);
    return looks_[clue.name] = step;
  }

  /// What is done in a room behind a door needs the door open.
  void addDoors(const Prop& prop) {
    // Only props that lead straight into this room are looked at; the rest follows from step to
    // step. With doors from room 1 to 2 and from 2 to 3, a step in room 3 needs the second door,
    // whose own step needs the first. A way that never changes adds no need.
    for (const Prop& door : source_.props) {
      if (door.leads != prop.room || door.opening < 0) continue;
      for (const int step : stepsOf_[prop.name])
        data.steps[static_cast<std::size_t>(step)].needs.push_back(door.opening);
    }
  }

  void addNeeds(const Prop& prop) {
    if (prop.opening < 0) return;
    if (!prop.answer.empty()) {
      // look may append a step and so move the vector. Its result is therefore taken before
      // data.steps is indexed.
      const int seen = look(*source_.prop(prop.clue));
      data.steps[static_cast<std::size_t>(prop.opening)].needs.push_back(seen);
    }
    for (const auto& name : prop.needs) {
      const Prop* other = source_.prop(name);
      // Whether another prop changes is known from its opening, and these are complete only after
      // addSteps has run for all props.
      if (other->opening < 0) source_.fail(prop.line, "the prop " + inQuotes(name) + " never changes");
      data.steps[static_cast<std::size_t>(prop.opening)].needs.push_back(other->opening);
    }
  }

  void addPlaces() {
    // addSteps has refused an item that lies in two places and this refuses one that lies in none,
    // so after both each item has exactly one Take.
    for (const Item& item : source_.items) {
      const int number = source_.itemNumber(item.name);
      if (std::ranges::none_of(data.steps, [&](const Step& step) {
            return step.kind == Step::Kind::Take && step.item == number;
          })) {
        source_.fail(item.line, "the item " + inQuotes(item.name) + " lies nowhere");
      }
    }
    for (const Prop& prop : source_.props) {
      // Fetched anew for each prop, because the places added below may move the vector and leave
      // the reference dangling. The index fits because write puts the rooms first.
      Place& room = data.places.at(static_cast<std::size_t>(source_.roomNumber(prop.room) - 1));
      if (!prop.leads.empty()) {
        const std::string to = "main" + std::to_string(source_.roomNumber(prop.leads));
        // The way in waits for the prop's step, if it has one, and its arrow appears with that
        // step. The way back from the other room, added below, has no condition.
        room.exits.push_back({to, prop.opening >= 0 ? std::vector{prop.opening} : std::vector<int>{}});
        if (prop.opening >= 0) data.looks.push_back({Look::Kind::Appears, room.label, to, prop.opening});
        Place& other = data.places.at(static_cast<std::size_t>(source_.roomNumber(prop.leads) - 1));
        other.exits.push_back({room.label, {}});
      }
      if (prop.closeUp == 0) continue;
      room.exits.push_back({closeUp(prop), {}});
      Place closeUpPlace{closeUp(prop), SceneKind::CloseUp, room.label, prop.closeUp,
                         !prop.face.empty() || !prop.reveals.empty()};
      // A puzzle hangs below its close-up as the close-up hangs below its room: the exit leads
      // there from here, and the puzzle's place names the close-up where the close-up's own names
      // the room.
      if (puzzleOf.contains(prop.name)) closeUpPlace.exits.push_back({puzzleOf.at(prop.name), {}});
      data.places.push_back(closeUpPlace);
      if (puzzleOf.contains(prop.name)) {
        data.places.push_back({puzzleOf.at(prop.name), SceneKind::Puzzle, closeUp(prop), 0});
      }
    }
  }

  /// What lies on a prop that never changes shows in the room too, until it is taken.
  void addItemsInTheOpen() {
    for (std::size_t room = 0; room < source_.rooms.size(); ++room) {
      for (const Prop& prop : source_.props) {
        // Must pick the same props as PackageWriter::itemsInTheOpen, which draws the clips. Were
        // the two to differ, a look would name a clip that is not there, or an item would stay in
        // sight after it was taken.
        if (prop.room != source_.rooms[room].name || prop.closeUp == 0 || prop.opens()) continue;
        for (const auto& name : prop.holds) {
          const int item = source_.itemNumber(name);
          // The search is sure to find a step, since addSteps has written a Take for each item
          // that a prop holds.
          const auto taken = std::ranges::find(data.steps, "objtaken_" + std::to_string(item), &Step::key);
          data.looks.push_back({Look::Kind::Vanishes, "main" + std::to_string(room + 1), seenInTheRoom(item),
                                static_cast<int>(taken - data.steps.begin())});
        }
      }
    }
  }

  Source& source_;
  std::size_t taps_ = 0, puzzles_ = 0;
  int uses_ = 0;
  std::string writing_;  ///< The prop whose steps `addStep` writes.
  std::map<std::string, std::vector<int>> stepsOf_;
  std::map<std::string, int> looks_;  ///< The step that sees a prop's clue.
};

/// Writes the level's package as XML: its strings, its rooms, close-ups, puzzles and story pages, and the
/// root that gives each scene its frame. It notes what a finger must reach in each scene.
class PackageWriter {
 public:
  // Keeps references only, so the source, the rules and the art must outlive the writer, and the
  // rules must be complete before write is called.
  PackageWriter(const Source& source, const RulesWriter& rules, const ArtLibrary& art)
      : source_(source), data_(rules.data), puzzleOf_(rules.puzzleOf), art_(art) {}

  std::string xml;
  // The order stands for depth: checkTargets takes a later target of a scene to lie above an
  // earlier one. Note new targets in the order in which the scene draws them.
  std::vector<Target> targets;  ///< Of the rooms and close-ups, each scene's in the order they are placed.

  // The targets are gathered while root writes the scenes, so they are complete only when this
  // returns.
  void write() {
    xml = "<package catalogue=\"levels-" + std::to_string(source_.chapter) + "\">\n";
    strings();
    defs();
    icons();
    root();
    xml += "</package>\n";
  }

 private:
  // Carries the place in the TOML file into the XML as an attribute, for example
  // source="levels/7.toml:12".
  std::string at(int line) const { return " source=\"" + escapeXml(source_.where(line)) + "\""; }

  void strings() {
    xml += "  <string id=\"" + std::string(ScriptedRules::kNotYet) +
           "\" catalogue=\"level\">Not yet. Something else has to be done first.</string>\n";
    for (const Item& item : source_.items) {
      const Element* art = art_.find("item-" + item.name);
      xml += "  <string id=\"item" + std::to_string(source_.itemNumber(item.name)) +
             "\" catalogue=\"items\"" + at(item.line) + ">" + escapeXml(art->get("data-name")) +
             "</string>\n";
    }
    for (const Prop& prop : source_.props) {
      // The opening is tested before it serves as an index; -1 would turn into a huge unsigned
      // number.
      if (prop.opening < 0 || data_.steps[static_cast<std::size_t>(prop.opening)].says.empty()) continue;
      xml += "  <string id=\"says" + std::to_string(prop.closeUp) + "\" catalogue=\"props\"" + at(prop.line) +
             ">" + escapeXml(prop.art_->get("data-says")) + "</string>\n";
    }
  }

  // On the floor or a rug, size grows with the distance below the vanishing line: y = 540 gives
  // 250 / 250 = 1, y = 665 gives 1.5 and y = 415 gives 0.5. With any other mount the size is 1,
  // whatever the height.
  static double roomScale(const Prop& prop) {
    const std::string mount = prop.mount();
    if (mount == "floor" || mount == "rug") return (prop.y - kVanishingY) / (kPropLine - kVanishingY);
    return 1;
  }

  /// The clue's symbols spread over a patch "x y w h" of a prop.
  static std::string clueArt(const std::string& symbols, const std::string& patch) {
    const auto words = splitWords(symbols);
    // Without symbols not even the patch behind them is drawn, so look can call this for any prop.
    if (words.empty()) return {};
    const auto rect = numbers(patch);
    // Each symbol gets an equal slot of the width and is bounded by both slot and height. Three
    // symbols on the patch "0 0 120 40" have slots of 40 and a size of min(32, 34.4) = 32, hence a
    // scale of 32 / 64 = 0.5, with their middles at x = 20, 60 and 100.
    const double step = rect[2] / static_cast<double>(words.size());
    const double size = std::min(rect[3] * 0.8, step * 0.86);
    std::string art = "<rect x=\"" + num(rect[0]) + "\" y=\"" + num(rect[1]) + "\" width=\"" + num(rect[2]) +
                      "\" height=\"" + num(rect[3]) + "\" rx=\"" + num(rect[3] / 8) +
                      "\" fill=\"#fdf2d6\" fill-opacity=\".8\" stroke=\"#2e1424\" stroke-width=\"1\"/>";
    for (std::size_t n = 0; n < words.size(); ++n) {
      art += "<use href=\"#symbol-" + words[n] + "\" transform=\"translate(" +
             num(rect[0] + step * (static_cast<double>(n) + 0.5)) + " " + num(rect[1] + rect[3] / 2) +
             ") scale(" + num(size / 64) + ")\"/>";
    }
    return art;
  }

  // Symbols on the face stay in both looks; those that the prop reveals are added to the open one
  // only. A colour from the source goes before the one that the art brings along.
  static std::string look(const Prop& prop, bool open) {
    const std::string color = prop.color.empty() ? prop.art_->get("data-color") : prop.color;
    std::string art = "<use href=\"#prop-" + prop.art + (open ? "-open" : "") + "\"/>";
    art += clueArt(prop.face, prop.art_->get("data-face"));
    if (open) art += clueArt(prop.reveals, prop.art_->get("data-reveals"));
    return "<g color=\"" + escapeXml(color) + "\">" + art + "</g>";
  }

  /// The prop as a clip at "s" times its size, whose origin lies at x, y.
  std::string propClip(const Prop& prop, double s, double x, double y, const std::string& inside) const {
    const std::string scale = "<g transform=\"scale(" + num(s) + ")\">";
    // The tag is left open here, since a prop that changes still adds a length to it.
    std::string clip =
        "    <clip name=\"" + prop.name + "\" x=\"" + num(x) + "\" y=\"" + num(y) + "\"" + at(prop.line);
    if (prop.opening < 0)
      return clip + "><art>" + scale + look(prop, false) + "</g></art>" + inside + "</clip>\n";
    // Frame 1 shows the closed look and frame 8 the open one, with a crossfade between them. What
    // is passed as inside belongs to the closed layer and fades with it. It stands outside the
    // scaled group, so its coordinates are pixels from the clip's origin, already at their final
    // size.
    clip += " length=\"8\"><label name=\"a1\" frame=\"1\"/><label name=\"a2\" frame=\"8\"/>";
    clip += "<clip frames=\"1-7\"><key frame=\"2\"/><key frame=\"7\" alpha=\"0\"/><art>" + scale +
            look(prop, false) + "</g></art>" + inside + "</clip>";
    clip += "<art frames=\"2-8\" alpha=\"0\"><key frame=\"2\" alpha=\"0\"/><key frame=\"7\" alpha=\"1\"/>" +
            scale + look(prop, true) + "</g></art></clip>\n";
    return clip;
  }

  // Each room becomes two pieces: level-room-N lies behind and level-light-N in front. The method
  // room draws the props that have close-ups between the two.
  void defs() {
    xml += "  <defs>\n";
    for (std::size_t room = 0; room < source_.rooms.size(); ++room) {
      const Room& shown = source_.rooms[room];
      xml += "    <g id=\"level-room-" + std::to_string(room + 1) + "\"" + at(shown.line) + ">";
      xml += "<use href=\"#setting-" + shown.setting + "\" color=\"" + escapeXml(shown.color) + "\"/>";
      for (const Prop& prop : source_.props) {
        // Furnishing never changes, so its closed look can be fixed into the piece, which
        // close-ups and story pages then use again as their background.
        if (prop.room != shown.name || prop.closeUp != 0) continue;
        xml += "<g transform=\"translate(" + num(prop.x) + " " + num(prop.y) + ") scale(" +
               num(roomScale(prop)) + ")\">" + look(prop, false) + "</g>";
      }
      if (art_.find("setting-" + shown.setting + "-glow") != nullptr) {
        xml += "<g style=\"mix-blend-mode:screen\"><use href=\"#setting-" + shown.setting + "-glow\"/></g>";
      }
      xml += "</g>\n";
      xml += "    <g id=\"level-light-" + std::to_string(room + 1) + "\">";
      if (art_.find("setting-" + shown.setting + "-front") != nullptr)
        xml += "<use href=\"#setting-" + shown.setting + "-front\"/>";
      if (!shown.light.empty()) xml += "<use href=\"#light-" + shown.light + "\"/>";
      xml += "<rect width=\"1280\" height=\"720\" fill=\"url(#vignette)\"/></g>\n";
    }
    xml += "  </defs>\n";
  }

  void icons() {
    // One frame more than there are items. The last has no picture, and root passes its number on
    // as empty: with 5 items it is frame 6.
    const std::string length = std::to_string(source_.items.size() + 1);
    for (const auto& [name, zoom] :
         {std::pair{"itemIcons", ""}, {"itemPictures", " transform=\"scale(4)\""}}) {
      xml += std::string("  <clip class=\"") + name + "\" length=\"" + length + "\">";
      for (const Item& item : source_.items) {
        xml += "<art frames=\"" + std::to_string(source_.itemNumber(item.name)) + "\"><use href=\"#item-" +
               item.name + "\"" + zoom + "/></art>";
      }
      xml += "</clip>\n";
    }
  }

  // Draws from back to front: the room, its props with the items lying on them, the light, the
  // hotspots and at last the arrows. The hotspots and arrows are noted as targets in that order.
  std::string room(std::size_t index) {
    const Room& shown = source_.rooms[index];
    const std::string number = std::to_string(index + 1);
    const std::string label = "main" + number;
    std::string scene = "  <clip" + at(shown.line) + "><art box=\"0 0 1280 720\"><use href=\"#level-room-" +
                        number + "\"/></art>\n";
    struct Hotspot {
      const Prop* prop;
      double cx, cy, w, h;
    };
    std::vector<Hotspot> hotspots;
    for (const Prop& prop : source_.props) {
      if (prop.room != shown.name || prop.closeUp == 0) continue;
      const double s = roomScale(prop);
      scene += propClip(prop, s, prop.x, prop.y, "") + itemsInTheOpen(prop, s);
      const auto box = numbers(prop.art_->get("data-box"));
      // A small prop still gets a hotspot of 96 px each way, grown about the middle of its box: at
      // scale 1, a box of 50 by 120 gets 96 by 120.
      const double w = std::max(96.0, box[2] * s), h = std::max(96.0, box[3] * s);
      hotspots.push_back(
          {&prop, prop.x + (box[0] + box[2] / 2) * s, prop.y + (box[1] + box[3] / 2) * s, w, h});
    }
    // The smaller lies above, so that a jug on a table can be reached as well as the table around it.
    std::ranges::stable_sort(hotspots, std::ranges::greater{},
                             [](const Hotspot& spot) { return spot.w * spot.h; });
    // The light covers the props but takes no touch, and it comes before the hotspots so that
    // these lie on top.
    scene += "    <art touch=\"none\"><use href=\"#level-light-" + number + "\"/></art>\n";
    for (const auto& [prop, cx, cy, w, h] : hotspots) {
      // The name is the close-up's label, the same as in the exits of the room's place. gx and gy
      // count from the middle of the hotspot to a point 22 px inside its upper right corner: for
      // 96 by 96 they are 26 and -26.
      scene += "    <place template=\"levelHotspot\" name=\"" + closeUp(*prop) + "\" x=\"" + num(cx) +
               "\" y=\"" + num(cy) + "\" w=\"" + num(w) + "\" h=\"" + num(h) + "\" gx=\"" + num(w / 2 - 22) +
               "\" gy=\"" + num(22 - h / 2) + "\"" + at(prop->line) + "/>\n";
      targets.push_back({label, "the " + inQuotes(prop->name) + " (its close-up)", cx - w / 2, cy - h / 2,
                         cx + w / 2, cy + h / 2, prop->line, prop->name});
    }
    // The name is the other room's label, by which the exit and the look that shows the arrow
    // refer to it. The prop is noted as owner, so that the arrow on a door does not count as
    // hiding the door's own hotspot.
    const auto arrow = [&](const Prop& prop, int to, double x, double y, const std::string& turn) {
      scene += "    <place template=\"roomArrow\" name=\"main" + std::to_string(to) + "\" x=\"" + num(x) +
               "\" y=\"" + num(y) + "\"" + turn + at(prop.line) + "/>\n";
      targets.push_back({label, "the way to room " + std::to_string(to), x - kArrowRadius, y - kArrowRadius,
                         x + kArrowRadius, y + kArrowRadius, prop.line, prop.name});
    };
    for (const Prop& prop : source_.props) {
      if (!prop.leads.empty() && prop.room == shown.name) {
        const auto box = numbers(prop.art_->get("data-box"));
        arrow(prop, source_.roomNumber(prop.leads), prop.x + (box[0] + box[2] / 2) * roomScale(prop),
              prop.y + (box[1] + box[3] / 2) * roomScale(prop), "");
      }
      // The way back stands at a fixed spot near the lower edge, turned round. Two props that lead
      // to the same room would put two arrows on this spot, which checkTargets refuses.
      if (prop.leads == shown.name) arrow(prop, source_.roomNumber(prop.room), 640, 662, " turn=\"180\"");
    }
    return scene + "  </clip>\n";
  }

  /// What lies on a prop that never changes shows in the room too, small, until it is taken. The touch
  /// goes through it to the prop's close-up, where it is picked up.
  std::string itemsInTheOpen(const Prop& prop, double s) const {
    if (prop.opens() || prop.holds.empty()) return {};
    // The items shrink or grow with their prop: at a room scale of 1.5 they are drawn at 0.6 * 1.5
    // = 0.9 and lie 70 * 0.9 = 63 px apart.
    const double zoom = kItemInRoom * s;
    std::string items;
    for (std::size_t n = 0; n < prop.holds.size(); ++n) {
      const auto [x, y] = restingPlace(prop, {s, prop.x, prop.y}, zoom, n, 70 * zoom);
      const int item = source_.itemNumber(prop.holds[n]);
      const std::string name = seenInTheRoom(item);
      items += "    <clip name=\"" + name + "\" touch=\"none\" x=\"" + num(x) + "\" y=\"" + num(y) + "\"" +
               at(prop.line) + "><art><use href=\"#item-" + prop.holds[n] + "\" transform=\"scale(" +
               num(zoom) + ")\"/></art></clip>\n";
    }
    return items;
  }

  /// Where a close-up shows its prop: at what size, and where its origin lies.
  struct Framing {
    double s, x, y;
  };
  // Fits the prop's box into 860 by 440 about the point 620, 380, at no more than 4.6 times its
  // size. The box "-50 -100 100 100" gives min(4.6, 4.4, 8.6) = 4.4, and the origin comes to lie
  // at x = 620 and y = 380 + 50 * 4.4 = 600.
  static Framing framing(const Prop& prop) {
    const auto box = numbers(prop.art_->get("data-box"));
    const double s = std::min({4.6, 440 / box[3], 860 / box[2]});
    return {s, 620 - (box[0] + box[2] / 2) * s, 380 - (box[1] + box[3] / 2) * s};
  }

  std::string blurredRoom(const Prop& prop, const Framing& frame) const {
    // Enlarges the room until the prop's place in it agrees with the framing. The prop already
    // stands in the room at its room scale, so that is divided out: 0.5 there and 4.4 here need a
    // zoom of 8.8. The shift below then brings the prop's point of the room to the origin of the
    // close-up.
    const double zoom = frame.s / roomScale(prop);
    const std::string room = std::to_string(source_.roomNumber(prop.room));
    return "<art box=\"0 0 1280 720\" density=\".5\"><g filter=\"url(#level-blur)\"><use "
           "href=\"#level-room-" +
           room + "\" transform=\"translate(" + num(frame.x - prop.x * zoom) + " " +
           num(frame.y - prop.y * zoom) + ") scale(" + num(zoom) +
           ")\"/></g><rect width=\"1280\" height=\"720\" fill=\"#2e1424\" fill-opacity=\".18\"/>" +
           "<rect width=\"1280\" height=\"720\" fill=\"url(#vignette)\"/></art>\n";
  }

  /// The patch where what a prop holds lies: its inside, or the whole prop.
  static std::string insideOf(const Prop& prop) {
    const std::string inside = prop.art_->get("data-inside");
    return !inside.empty() ? inside : prop.art_->get("data-box");
  }

  /// Where the n-th of the items that a prop holds lies, `spacing` apart, the prop drawn as `drawn` says
  /// and the items `zoom` times their size: standing on the prop's top if it has one and no inside of its
  /// own, as on a shelf or a table, else in the middle of its inside.
  static std::pair<double, double> restingPlace(const Prop& prop, const Framing& drawn, double zoom,
                                                std::size_t n, double spacing) {
    // Centres the row: three items 150 apart are shifted by -150, 0 and 150, two by -75 and 75.
    const double shift =
        (static_cast<double>(n) - (static_cast<double>(prop.holds.size()) - 1) / 2) * spacing;
    if (prop.art_->get("data-inside").empty() && !prop.art_->get("data-top").empty()) {
      // This attribute holds left, right and height, not a rectangle like the others, so the
      // middle is the mean of the first two.
      const auto top = numbers(prop.art_->get("data-top"));
      return {drawn.x + (top[0] + top[1]) / 2 * drawn.s + shift,
              drawn.y + top[2] * drawn.s - kItemFoot * zoom};
    }
    const auto rect = numbers(insideOf(prop));
    return {drawn.x + (rect[0] + rect[2] / 2) * drawn.s + shift, drawn.y + (rect[1] + rect[3] / 2) * drawn.s};
  }

  // All targets noted here have the same prop as owner, so checkTargets holds them against the
  // interface but not against each other.
  std::string closeUpScene(const Prop& prop) {
    const Framing frame = framing(prop);
    const std::string label = closeUp(prop);
    std::string scene = "  <clip" + at(prop.line) + ">" + blurredRoom(prop, frame);
    std::string inside;
    const auto face = numbers(prop.art_->get("data-face"));
    // Offsets from the prop's origin at the close-up's size. The puzzle plate lies within the clip
    // and takes them as they are, while the lock lies on the stage and adds the frame's origin.
    // Art without a face gives zeros, which means the origin itself.
    const double faceX = (face[0] + face[2] / 2) * frame.s, faceY = (face[1] + face[3] / 2) * frame.s;
    const auto target = [&](const std::string& what, double x, double y, double w, double h) {
      targets.push_back({label, what, x - w / 2, y - h / 2, x + w / 2, y + h / 2, prop.line, prop.name});
    };
    // A tap or a use is done on the prop itself, so its whole box is the target. For a lock or a
    // puzzle the wheels or the plate are noted instead.
    if (prop.tap || !prop.use.empty()) {
      const auto box = numbers(prop.art_->get("data-box"));
      target("the " + inQuotes(prop.name), frame.x + (box[0] + box[2] / 2) * frame.s,
             frame.y + (box[1] + box[3] / 2) * frame.s, box[2] * frame.s, box[3] * frame.s);
    }
    if (!prop.puzzle.empty()) {
      inside = "<place template=\"levelPuzzlePlate\" name=\"" + puzzleOf_.at(prop.name) + "\" x=\"" +
               num(faceX) + "\" y=\"" + num(faceY) + "\"/>";
      target("the puzzle plate of " + inQuotes(prop.name), frame.x + faceX, frame.y + faceY, kPlateSide,
             kPlateSide);
    }
    scene += propClip(prop, frame.s, frame.x, frame.y, inside);
    if (!prop.answer.empty()) {
      const auto wheels = static_cast<double>(prop.answer.size());
      // Shrinks a lock that would be too wide. Three wheels make 96 * 3 + 40 = 328 and stay at
      // full size; seven with a check button make 672 + 40 + 92 = 804 and shrink to 0.87. The
      // middle is kept at 560 or above, so that a lock 172 high ends no lower than 646.
      const double fit = std::min(1.0, 700 / (96 * wheels + 40 + (prop.check ? 92 : 0)));
      const double y = std::min(frame.y + faceY, 560.0);
      scene += "    <place template=\"levelLock\" name=\"" + prop.name + "-lock\" wheels=\"" + num(wheels) +
               "\" check=\"" + (prop.check ? "1" : "0") + "\" scale=\"" + num(fit) + "\" x=\"" +
               num(frame.x + faceX) + "\" y=\"" + num(y) + "\"" + at(prop.line) + "/>\n";
      target("the lock of " + inQuotes(prop.name), frame.x + faceX, y,
             (96 * wheels + 36 + (prop.check ? 92 : 0)) * fit, 172 * fit);
    }
    const auto rect = numbers(insideOf(prop));
    const auto count = static_cast<double>(prop.holds.size());
    // The size follows the space for one item, which is the patch's height or its share of the
    // width, and is kept within 1.3 and 2.2. One item on a patch of 40 by 30 at scale 4.4 gets 30
    // * 4.4 / 64 * 0.85 = 1.75. Counting at least one item avoids a division by zero for a prop
    // that holds nothing.
    const double zoom =
        std::clamp(std::min(rect[3], rect[2] / std::max(count, 1.0)) * frame.s / 64 * 0.85, 1.3, 2.2);
    for (std::size_t n = 0; n < prop.holds.size(); ++n) {
      const auto [x, y] = restingPlace(prop, frame, zoom, n, 150);
      scene += "    <place template=\"levelItem\" name=\"obj" +
               std::to_string(source_.itemNumber(prop.holds[n])) + "\" item=\"" + prop.holds[n] +
               "\" zoom=\"" + num(zoom) + "\" x=\"" + num(x) + "\" y=\"" + num(y) + "\"" + at(prop.line) +
               "/>\n";
      // Even at the least zoom this is 72 * 1.3 = 93.6 px wide, well above kFingerSide, so only
      // the interface or the edge of the stage can spoil it.
      target("the " + inQuotes(prop.holds[n]), x, y, 72 * zoom, 72 * zoom);
    }
    return scene + "  </clip>\n";
  }

  std::string puzzleScene(const Prop& prop) const {
    const Framing frame = framing(prop);
    // The labels in puzzleOf_ are those for which addSteps has written a step, so the search finds
    // one. Kind, difficulty and seed are taken from that step, which keeps the scene in agreement
    // with the rules.
    const Step& step = *std::ranges::find(data_.steps, puzzleOf_.at(prop.name), &Step::scene);
    return "  <clip" + at(prop.line) + ">" + blurredRoom(prop, frame) +
           "    <place template=\"puzzle\" kind=\"" + step.puzzle + "\" difficulty=\"" +
           std::to_string(step.difficulty) + "\" chapter=\"" + std::to_string(source_.chapter) +
           "\" seed=\"" + std::to_string(step.seed) + "\"/>\n  </clip>\n";
  }

  // Gives each page a frame, counted from 1. The opening has the first room behind it and the
  // ending the last, and only the ending is marked back="0".
  std::string storyScene(const std::string& name, const std::vector<std::string>& pages, int line,
                         bool opening) const {
    std::string scene = "  <place template=\"story\" name=\"" + name + "\" pages=\"" +
                        std::to_string(pages.size()) + "\"" + (opening ? "" : " back=\"0\"") + at(line) +
                        ">\n";
    const Item& goal = *std::ranges::find(source_.items, true, &Item::goal);
    for (std::size_t page = 1; page <= pages.size(); ++page) {
      const std::string frame = std::to_string(page);
      scene += "    <place template=\"levelPicture\" frames=\"" + frame +
               "\"><g filter=\"url(#level-blur)\"><use href=\"#level-room-" +
               std::to_string(opening ? 1 : source_.rooms.size()) + "\"/></g>";
      // The goal item is shown on the last page of the ending alone.
      if (!opening && page == pages.size()) {
        scene += "<circle cx=\"860\" cy=\"300\" r=\"190\" fill=\"url(#glow)\"/><use href=\"#item-" +
                 goal.name + "\" transform=\"translate(860 300) rotate(-8) scale(3.4)\"/>";
      }
      // Page 1 has mira-happy at x = 360, page 2 has mira-thinking at x = 420, and so on in turn.
      scene += "</place>\n    <art frames=\"" + frame + "\" x=\"" + (page % 2 == 1 ? "360" : "420") +
               "\" y=\"540\"><use href=\"#" + (page % 2 == 1 ? "mira-happy" : "mira-thinking") +
               "\" transform=\"scale(1.12)\"/></art>\n";
      scene += "    <place template=\"storyPage\" page=\"" + frame + "\" text=\"" +
               escapeXml(pages[page - 1]) + "\"/>\n";
    }
    return scene + "  </place>\n";
  }

  // Shows one room on each frame, in the order of their numbers. Props with close-ups are absent,
  // since they are no part of the room's piece in defs.
  std::string objectiveScene() const {
    const Item& goal = *std::ranges::find(source_.items, true, &Item::goal);
    std::string scene = "  <place template=\"objective\" rooms=\"" + std::to_string(source_.rooms.size()) +
                        "\" item=\"" + std::to_string(source_.itemNumber(goal.name)) + "\" goal=\"" +
                        escapeXml(source_.goal) + "\" text=\"" + escapeXml(source_.objective) + "\"" +
                        at(source_.objectiveLine) + ">";
    for (std::size_t room = 1; room <= source_.rooms.size(); ++room) {
      scene += "<art box=\"0 0 1280 720\" frames=\"" + std::to_string(room) + "\"><use href=\"#level-room-" +
               std::to_string(room) + "\"/><use href=\"#level-light-" + std::to_string(room) + "\"/></art>";
    }
    return scene + "</place>\n";
  }

  // Runs from the label a1 on frame 1 to a2 on frame 96, while the goal item fades in and grows to
  // full size by frame 30. root puts it under the label zoom12, the number that the close-ups
  // leave out.
  std::string finalScene() const {
    const Item& goal = *std::ranges::find(source_.items, true, &Item::goal);
    return "  <clip name=\"finalanim\" length=\"96\"" + at(source_.finalLine) +
           "><label name=\"a1\" frame=\"1\"/><label name=\"a2\" frame=\"96\"/>"
           "<place template=\"levelPicture\"><g filter=\"url(#level-blur)\"><use "
           "href=\"#level-room-1\"/></g></place>"
           "<art x=\"640\" y=\"300\" scale=\".4\" alpha=\"0\"><key frame=\"30\" scale=\"1\" alpha=\"1\" "
           "ease=\"back\"/>"
           "<circle r=\"200\" fill=\"url(#glow)\"/><use href=\"#item-" +
           goal.name +
           "\" transform=\"scale(3.6)\"/></art>"
           "<art x=\"300\" y=\"728\"><use href=\"#mira-happy\"/></art>"
           "<place template=\"toast\" x=\"640\" y=\"650\" w=\"820\" h=\"84\" size=\"30\" caption=\"" +
           escapeXml(source_.final) + "\"/></clip>\n";
  }

  // The scenes are gathered first, because their number must be written ahead of them. Frames 1 to
  // 5 go to the menu's backdrop, and the scenes follow from 6. A story, two rooms and three
  // close-ups without puzzles make nine scenes: zoom55 on 6, zoom45 on 7, the rooms on 8 and 9,
  // the close-ups on 10 to 12, zoom54 on 13 and zoom12 on 14, which is also the length.
  void root() {
    std::vector<std::pair<std::string, std::string>> scenes;
    if (!source_.story.empty())
      scenes.emplace_back("zoom55", storyScene("starttext", source_.story, source_.storyLine, true));
    scenes.emplace_back("zoom45", objectiveScene());
    for (std::size_t room = 0; room < source_.rooms.size(); ++room)
      scenes.emplace_back("main" + std::to_string(room + 1), this->room(room));
    for (const Prop& prop : source_.props) {
      if (prop.closeUp != 0) scenes.emplace_back(closeUp(prop), closeUpScene(prop));
      // The frame of a puzzle comes right after that of its close-up. The labels are those under
      // which the rules list their places, so both must be built the same way.
      if (puzzleOf_.contains(prop.name)) scenes.emplace_back(puzzleOf_.at(prop.name), puzzleScene(prop));
    }
    scenes.emplace_back("zoom54", storyScene("starttext2", source_.ending, source_.endingLine, false));
    scenes.emplace_back("zoom12", finalScene());

    const std::string empty = std::to_string(source_.items.size() + 1);
    xml += "  <clip class=\"LevelRoot\"><place template=\"level\" length=\"" +
           std::to_string(scenes.size() + 5) + "\" empty=\"" + empty +
           "\">\n    <place template=\"menuBackdrop\" frames=\"1-5\"/>\n";
    int frame = 5;
    for (const auto& [label, scene] : scenes) {
      ++frame;
      xml += "  <label name=\"" + label + "\" frame=\"" + std::to_string(frame) + "\"/>\n";
      xml += "  <clip frames=\"" + std::to_string(frame) + "\">\n" + scene + "  </clip>\n";
    }
    xml += "  </place></clip>\n";
  }

  const Source& source_;
  const LevelData& data_;
  const std::map<std::string, std::string>& puzzleOf_;
  const ArtLibrary& art_;
};

// Puts a state into words for an error, by the keys of the steps done in it, as in "once puzzle1,
// objtaken_2 are done".
std::string describeState(const LevelData& data, scripted::Solver::State state) {
  std::string done;
  for (int step = 0; step < static_cast<int>(data.steps.size()); ++step) {
    if (!scripted::Solver::done(state, step)) continue;
    done += (done.empty() ? "" : ", ") + data.steps[static_cast<std::size_t>(step)].key;
  }
  return done.empty() ? "at the start" : "once " + done + " are done";
}

void checkPlay(const Source& source, const LevelData& data) {
  const scripted::Solver solver(data);
  const auto survey = solver.survey();
  const Item& goal = *std::ranges::find(source.items, true, &Item::goal);
  if (!survey.goalReachable) source.fail(goal.line, "the goal " + inQuotes(goal.name) + " cannot be reached");
  if (survey.deadEnd)
    source.fail(1, "a dead end: " + describeState(data, *survey.deadEnd) + ", the goal is out of reach");
  if (survey.mostHeld > 14) {
    source.fail(1, "more than 14 items are held at once " + describeState(data, *survey.mostHeldAt));
  }
}

/// The clue of a lock must be there to see before the lock opens.
void checkClues(const Source& source, const LevelData& data) {
  // Tells whether one step rests on another, directly or through further needs. The set of steps
  // already seen keeps a loop among the needs from running forever, and such a loop is exactly
  // what this check is after.
  const auto needs = [&data](int from, int step) {
    std::vector<int> open{from};
    std::set<int> seen;
    while (!open.empty()) {
      const int next = open.back();
      open.pop_back();
      if (next == step) return true;
      if (!seen.insert(next).second) continue;
      for (const int need : data.steps.at(static_cast<std::size_t>(next)).needs) open.push_back(need);
    }
    return false;
  };
  for (const Prop& prop : source.props) {
    if (prop.answer.empty()) continue;
    // addNeeds made the opening wait for the step that sees the clue. If that step in turn waits
    // for the opening, neither can come first. This happens when a locked door has its clue in the
    // room behind it, since addDoors makes the seeing wait for the door.
    for (const int need : data.steps.at(static_cast<std::size_t>(prop.opening)).needs) {
      if (data.steps.at(static_cast<std::size_t>(need)).kind == Step::Kind::Look &&
          needs(need, prop.opening)) {
        source.fail(prop.line, "the clue " + inQuotes(prop.clue) + " shows only after the lock has opened");
      }
    }
  }
}

/// Every target of a room or close-up keeps a square a finger can touch, clear of the stage's edges, the
/// head-up display, the item strip, the back button of a close-up and whatever is placed above it.
void checkTargets(const Source& source, const std::vector<Target>& targets) {
  // These leave the area from 0 to 1170 across and from 60 to 720 down. Their owner is empty,
  // which keeps them out of the list of hiding props below.
  const std::vector<Target> display{{"", "the head-up display", 0, 0, 1280, 60, 0, ""},
                                    {"", "the item strip", 1170, 0, 1280, 720, 0, ""}};
  const Target backButton{"", "the back button", 26, 618, 106, 698, 0, ""};
  for (auto target = targets.begin(); target != targets.end(); ++target) {
    std::vector<Target> blockers = display;
    // Targets are noted for rooms and close-ups only, so a label that begins with zoom means a
    // close-up here.
    if (target->scene.starts_with("zoom")) blockers.push_back(backButton);
    // Tried against the interface alone first, so that the message can tell a badly placed target
    // from one that another covers.
    if (target->x1 - target->x0 < kFingerSide || target->y1 - target->y0 < kFingerSide ||
        !reachable(*target, blockers)) {
      source.fail(target->line, target->what + " in " + target->scene +
                                    " has no 48 px square on the stage clear of the interface");
    }
    // Only targets noted later can lie above this one, and those of the same prop are passed over.
    for (auto above = std::next(target); above != targets.end(); ++above) {
      if (above->scene == target->scene && above->owner != target->owner) blockers.push_back(*above);
    }
    if (!reachable(*target, blockers)) {
      // The interface alone had left a square free, so a later target that overlaps this one must
      // have taken it. The list of names therefore cannot be empty.
      std::string by;
      for (const Target& blocker : blockers) {
        if (!blocker.owner.empty() && blocker.x0 < target->x1 && target->x0 < blocker.x1 &&
            blocker.y0 < target->y1 && target->y0 < blocker.y1)
          by += (by.empty() ? "" : ", ") + blocker.what;
      }
      source.fail(target->line, target->what + " in " + target->scene + " is hidden by " + by);
    }
  }
}

}  // namespace

// The name appears in errors and in the source attributes of the XML. The first check that fails
// throws, so a level is returned only when it has passed them all.
CompiledLevel compileLevel(const Content& content, std::string_view toml, const std::string& name,
                           const std::vector<Element>& shared) {
  Source source(toml, name, content.art());
  RulesWriter rules(source);
  rules.write();
  PackageWriter package(source, rules, content.art());
  package.write();
  checkPlay(source, rules.data);
  checkClues(source, rules.data);
  checkTargets(source, package.targets);

  // Works on a copy, because the level's own document is added and the whole list is then handed
  // over. The caller can use the shared documents again for the next level.
  std::vector<Element> documents = shared;
  documents.push_back(parseXml(package.xml, name));
  CompiledLevel level{source.number, source.version, content.compile(std::move(documents))};
  const std::string json = rules.data.toJson();
  scripted::LevelData::fromJson(json);  // The game will read it so.
  // The rules travel within the package, as an entry beside what was compiled from the XML.
  level.package.data[ScriptedRules::kEntry] = json;
  return level;
}

// The XML files found below the level's directory serve as shared documents. The file's name can
// be checked only after compiling, because the number comes from the source. It is compared as
// text: level 7 must be in 7.toml, and 07.toml is refused.
CompiledLevel compileLevelFile(const Content& content, const fs::path& file) {
  std::vector<Element> shared;
  for (const auto& templates : filesBelow(file.parent_path(), ".xml")) shared.push_back(readXml(templates));
  const std::string name = "levels/" + file.filename().string();
  CompiledLevel level = compileLevel(content, readFile(file), name, shared);
  if (file.stem().string() != std::to_string(level.number)) {
    throw ContentError(name + ":1", "the file of level " + std::to_string(level.number) + " is called " +
                                        std::to_string(level.number) + ".toml");
  }
  return level;
}

// Gives level and version without checking the rest of the source. A level that is missing or not
// a number reads as 0, and such a version as 1.
std::pair<int, int> levelVersion(const fs::path& file) {
  try {
    const toml::table table = toml::parse_file(file.string());
    return {table["level"].value_or(0), table["version"].value_or(1)};
  } catch (const toml::parse_error& error) {
    throw ContentError(file.string(), std::string(error.description()));
  }
}

// Keeps two rules that no level can check by itself: a room must not look like a room of another
// level, and no setting may occur in three consecutive levels. The files are parsed anew without
// the checks of Source, and one that has no rooms is passed over.
void checkLevelSeries(const Content& content, const std::vector<fs::path>& files) {
  std::map<std::string, std::string> roomLooks;     // setting, colour and light → where first used
  std::map<int, std::set<std::string>> settingsOf;  // level → its settings
  for (const auto& file : files) {
    const std::string name = "levels/" + file.filename().string();
    toml::table table;
    try {
      table = toml::parse_file(file.string());
    } catch (const toml::parse_error& error) {
      throw ContentError(name, std::string(error.description()));
    }
    const int number = table["level"].value_or(0);
    const toml::array* rooms = table["room"].as_array();
    if (rooms == nullptr) continue;
    for (const toml::node& node : *rooms) {
      const toml::table* room = node.as_table();
      if (room == nullptr) continue;
      const std::string setting = (*room)["setting"].value_or(std::string());
      std::string color = (*room)["color"].value_or(std::string());
      // Fills in the colour as Source::read does, so that a room that names the setting's first
      // colour and one that leaves it out count as the same look.
      if (const Element* art = content.art().find("setting-" + setting); art != nullptr && color.empty())
        color = splitWords(art->get("data-colors")).at(0);
      const std::string look = setting + ' ' + color + ' ' + (*room)["light"].value_or(std::string());
      const std::string where = name + ":" + std::to_string(node.source().begin.line);
      // An entry that exists is kept, and added is then false. Rooms of the same file may look
      // alike: the place of the first begins with this file's name and a colon, which lets them
      // pass.
      const auto [first, added] = roomLooks.emplace(look, where);
      if (!added && !first->second.starts_with(name + ":")) {
        throw ContentError(where, "the room looks the same as that of " + first->second +
                                      ": give it another colour or light");
      }
      settingsOf[number].insert(setting);
    }
  }
  // Goes by the numbers of the levels and not by the order of the files. If levels 4, 5 and 6
  // share a setting, the error is reported at 6. If level 5 is not among the files, no three in a
  // row are found here.
  for (const auto& [number, settings] : settingsOf) {
    if (!settingsOf.contains(number + 1) || !settingsOf.contains(number + 2)) continue;
    for (const auto& setting : settings) {
      if (settingsOf.at(number + 1).contains(setting) && settingsOf.at(number + 2).contains(setting)) {
        throw ContentError("levels/" + std::to_string(number + 2) + ".toml:1",
                           "levels " + std::to_string(number) + " to " + std::to_string(number + 2) +
                               " all have the setting " + inQuotes(setting) + ": two in a row at most");
      }
    }
  }
}

// Writes one element for each pair, in the order given: level 7 at version 2 becomes an element L7
// with the text 2.
std::string versionList(const std::vector<std::pair<int, int>>& versions) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LevelVersionCheck>\n";
  for (const auto& [level, version] : versions) {
    xml += "  <L" + std::to_string(level) + ">" + std::to_string(version) + "</L" + std::to_string(level) +
           ">\n";
  }
  return xml + "</LevelVersionCheck>\n";
}

}  // namespace nimbo::pack
