/*
 * Turns one line of text into calls on the driver and their outcome into one line of JSON.
 * `runCommand` wraps the line in `Words`, which hands out the words from left to right; `answer`
 * takes the first as the command's name and offers it to `perform` before trying its own list.
 * Arguments are read only while a command runs, so the order of the reads is the order of the
 * words in the script. A `DriveError` becomes a reply with `ok` false, while other exceptions go
 * on to the caller.
 */
#include "drive/Commands.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <sstream>

#include "drive/Chaos.h"
#include "platform/storage/Json.h"

namespace nimbo {
namespace {

using Json = nlohmann::json;

/// The words of a command that are still to be read.
class Words {
 public:
  explicit Words(const std::string& line) : stream_(line) {}

  std::string word() {
    std::string word;
    if (!(stream_ >> word)) throw DriveError("a word is missing");
    return word;
  }

  // `from_chars` takes no sign for an unsigned value, and the check of `end` refuses leftovers:
  // "12" gives 12, while "-1", "12ms" and a number too large for `unsigned` throw.
  unsigned number() {
    const std::string text = word();
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) throw DriveError(text + " is not a count");
    return value;
  }

  // Only the blanks before the first word are lost; those further on stay, so labels and file
  // names may contain them. At least one word must be left.
  std::string rest() {
    std::string text = word();
    std::string more;
    std::getline(stream_, more);
    return text + more;
  }

 private:
  std::istringstream stream_;
};

Json describe(const Outgoing& event) {
  switch (event.kind) {
    case Outgoing::Kind::Sound:
      return {{"kind", "sound"}, {"name", event.text}, {"volume", event.volume}};
    case Outgoing::Kind::Analytics:
      return {{"kind", "analytics"}, {"name", event.text}, {"params", event.params}};
    case Outgoing::Kind::Link:
      return {{"kind", "link"}, {"url", event.text}};
    case Outgoing::Kind::Share:
      break;
  }
  return {{"kind", "share"}, {"text", event.text}};
}

// A missing clip is an answer and not an error, so a script can ask whether something is there.
Json describe(const Clip* clip) {
  if (clip == nullptr) return {{"shown", false}};
  // A localised clip stands, as it were, on the frame of its language.
  const Language* language = clip->symbol().labels.empty() ? clip->language() : nullptr;
  return {
      {"shown", clip->shown()}, {"frame", clip->frame()}, {"label", language ? language->id : clip->label()},
      {"x", clip->x()},         {"y", clip->y()},         {"text", clip->text()}};
}

// Screen labels may contain blanks and take the rest of the line; a scene's label and a path are
// one word each.
void until(Driver& driver, Words& words) {
  const std::string what = words.word();
  if (what == "screen") return driver.untilScreen(words.rest());
  if (what == "scene") return driver.untilScene(words.word());
  if (what == "shown") return driver.untilShown(words.word());
  throw DriveError("cannot wait for " + what);
}

/// Runs a command that has no answer; false when `name` is not one of these.
bool perform(Driver& driver, const std::string& name, Words& words) {
  // Built anew for each call, because the actions hold references to this call's `driver` and
  // `words`. Building it reads no words; only the action that is found does.
  const std::map<std::string, Action> commands{
      {"wait", [&] { driver.wait(Millis(words.number())); }},
      {"until", [&] { until(driver, words); }},
      {"tap", [&] { driver.tap(words.word()); }},
      {"press", [&] { driver.press(words.word()); }},
      {"release", [&] { driver.release(); }},
      {"drag",
       [&] {
         // Read in a statement of its own: C++ leaves the order of function arguments open, and
         // two reads in one call could swap the ends of the drag.
         const std::string from = words.word();
         driver.drag(from, words.word());
       }},
      {"touch",
       [&] {
         // Braces, unlike function arguments, are evaluated from left to right, so "touch 100 250"
         // reads 100 as x and 250 as y.
         driver.finger().tapAt({static_cast<double>(words.number()), static_cast<double>(words.number())});
       }},
      {"back", [&] { driver.back(); }},
      {"background", [&] { driver.background(); }},
      {"foreground", [&] { driver.foreground(); }},
      {"close", [&] { driver.close(); }},
      {"monkey",
       [&] {
         const unsigned seed = words.number();
         driver.monkey(seed, words.number());
       }},
      {"shot", [&] { driver.shot(words.rest()); }},
  };
  // An unknown name uses up no words, so `answer` can still read the arguments of its own
  // commands.
  const auto command = commands.find(name);
  if (command != commands.end()) command->second();
  return command != commands.end();
}

Json answer(Driver& driver, Words& words) {
  const std::string name = words.word();
  if (perform(driver, name, words)) return Json::object();
  if (name == "clip") return describe(driver.clip(words.word()));
  // The value is written as JSON text and parsed again, so that it nests in the reply instead of
  // ending up as a quoted string.
  if (name == "field") return {{"value", Json::parse(toJson(driver.field(words.word())))}};
  if (name == "state") {
    const auto scene = driver.scene();
    // `scene` is null when no level is loaded.
    return {
        {"screen", driver.screen()}, {"scene", scene ? Json(*scene) : Json()}, {"running", driver.running()}};
  }
  if (name == "solve") {
    const Playthrough play = driver.solve();
    return {{"touches", play.touches}, {"scenes", play.scenes}};
  }
  if (name == "chaos") {
    const unsigned seed = words.number();
    const ChaosRun run = playChaos(driver, seed, words.number());
    // `running` is asked after the run, so false tells that the game has quit.
    return {{"taps", run.taps},       {"drags", run.drags},   {"backs", run.backs},
            {"trips", run.trips},     {"waits", run.waits},   {"levels", run.levelsEntered},
            {"screens", run.screens}, {"scenes", run.scenes}, {"running", driver.running()}};
  }
  if (name == "events") {
    Json events = Json::array();
    // Taking the events also empties the driver's list, so each is reported once.
    for (const Outgoing& event : driver.events()) events.push_back(describe(event));
    return {{"events", events}};
  }
  throw DriveError("unknown command " + name);
}

}  // namespace

std::string runCommand(Driver& driver, const std::string& line) {
  // The ordered type keeps `ok` in front; the keys merged in from the plain `Json` follow in
  // alphabetical order. "state" without a level gives ok, running, scene (null), screen.
  nlohmann::ordered_json reply{{"ok", true}};
  try {
    Words words(line);
    reply.update(answer(driver, words));
  } catch (const DriveError& error) {
    reply = {{"ok", false}, {"error", error.what()}};
  }
  // The indent of -1 keeps the reply on one line. `replace` puts a substitute character for bytes
  // that are not valid UTF-8, where the default would throw.
  return reply.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace nimbo
