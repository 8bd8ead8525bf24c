#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>
#include <vector>

#include "platform/display/Symbol.h"
#include "platform/packages/Package.h"
#include "platform/text/TextLayout.h"
#include "support/Folders.h"
#include "support/ProjectContent.h"

namespace nimbo::test {
namespace {

namespace fs = std::filesystem;

/// The widest number that code puts in for `%1` … `%9`: a level, a count of rewards, an achievement's step.
constexpr std::string_view kWidestArgument = "100";

struct Shipped {
  std::string name;  ///< Below the build folder.
  Package package;
};

/// Every package that the game carries and the site publishes.
const std::vector<Shipped>& shippedPackages() {
  static const std::vector<Shipped> kShipped = [] {
    std::vector<Shipped> shipped;
    for (const char* folder : {"share/nimbovale", "site"}) {
      for (const auto& entry : fs::recursive_directory_iterator(buildFolder() / folder)) {
        if (entry.path().extension() != ".zip") continue;
        shipped.push_back(
            {fs::relative(entry.path(), buildFolder()).string(), Package::fromFile(entry.path())});
      }
    }
    std::ranges::sort(shipped, {}, &Shipped::name);
    return shipped;
  }();
  return kShipped;
}

/// A text box, by the names that lead to it from its class; unnamed clips go by their position.
struct Placed {
  std::string path;
  const Symbol* symbol;
};

void collectBoxes(const Symbol& symbol, const std::string& path, std::vector<Placed>& boxes) {
  if (std::holds_alternative<TextBox>(symbol.content)) boxes.push_back({path, &symbol});
  for (std::size_t index = 0; index < symbol.children.size(); ++index) {
    const Placement& child = symbol.children[index];
    collectBoxes(*child.symbol, path + '.' + (child.name.empty() ? '#' + std::to_string(index) : child.name),
                 boxes);
  }
}

std::vector<Placed> boxesOf(const Package& package) {
  std::vector<Placed> boxes;
  for (const auto& [name, symbol] : package.classes) collectBoxes(*symbol, name, boxes);
  return boxes;
}

bool isEmpty(const TextBox& box) { return box.localised == nullptr && box.fixed.empty(); }

/// A text in every language.
LocalisedText inEveryLanguage(const std::string& text) {
  LocalisedText texts;
  texts.fill(text);
  return texts;
}

std::string withWidestArguments(const std::string& pattern) {
  static const std::regex kArgument("%[1-9]");
  return std::regex_replace(pattern, kArgument, std::string(kWidestArgument));
}

/// A text that code shows, by what it is: the id of a string, or what it stands for.
using Shown = std::pair<std::string, const LocalisedText*>;

/// The texts that code sets into the empty boxes at or below a clip, other than numbers.
struct Filling {
  std::regex clip;  ///< The clip's path.
  std::function<std::vector<Shown>(const Package&, const std::vector<Shipped>&, const std::smatch&)> texts;
};

std::vector<Shown> stringsOf(const Package& package, const std::regex& id) {
  std::vector<Shown> texts;
  for (const auto& [name, text] : package.strings) {
    if (std::regex_match(name, id)) texts.emplace_back(name, text.get());
  }
  return texts;
}

const std::regex kItemName("item[0-9]+");
/// What a level says in its message strip: a close-up's line, level 1's about the flowers, and the line for
/// an item used too early.
const std::regex kSaying("says[0-9]+|allFlowers|notyet");
const std::regex kShared("Try it now");
/// Strings that no box shows: those of the support mail and of the solution pages of the site.
const std::regex kNotShown("(mail|walkthrough)-.*");

std::vector<Shown> everyItemName(const std::vector<Shipped>& all) {
  std::vector<Shown> texts;
  for (const Shipped& shipped : all)
    std::ranges::copy(stringsOf(shipped.package, kItemName), back_inserter(texts));
  return texts;
}

const std::vector<Filling>& fillings() {
  static const std::vector<Filling> kFillings = [] {
    std::vector<Filling> fillings;
    // A level names the item that it has just given, over its scenes.
    fillings.push_back(
        {std::regex(R"(.*\.Object_Mc)"), [](const Package& package, const std::vector<Shipped>&,
                                            const std::smatch&) { return stringsOf(package, kItemName); }});
    // The strip of the common interface names whichever item of whichever level is pressed.
    fillings.push_back(
        {std::regex(R"(invUI\.cell[0-9]+)"), [](const Package&, const std::vector<Shipped>& all,
                                                const std::smatch&) { return everyItemName(all); }});
    fillings.push_back(
        {std::regex(R"(.*\.Mtxt)"), [](const Package& package, const std::vector<Shipped>&,
                                       const std::smatch&) { return stringsOf(package, kSaying); }});
    fillings.push_back({std::regex(R"(ShareSheet\..*message)"),
                        [](const Package& package, const std::vector<Shipped>&, const std::smatch&) {
                          return stringsOf(package, kShared);
                        }});
    // Each language button shows its language's own name, whatever the language of the stage.
    fillings.push_back({std::regex(R"(.*\.l([0-9]+))"),
                        [](const Package&, const std::vector<Shipped>&, const std::smatch& match) {
                          static const std::vector<LocalisedText> kNames = [] {
                            std::vector<LocalisedText> names;
                            names.reserve(kLanguages.size());
                            for (const Language& language : kLanguages) {
                              names.push_back(inEveryLanguage(std::string(language.nativeName)));
                            }
                            return names;
                          }();
                          const std::size_t number = std::stoul(match[1]);
                          if (number < 1 || number > kLanguageCount) return std::vector<Shown>{};
                          return std::vector<Shown>{{"the name of a language", &kNames[number - 1]}};
                        }});
    // Numbers, at the widest that code gives them; coins and keys have no bound, so five and three digits.
    const std::vector<std::pair<const char*, const char*>> numbers{
        {R"(.*\.(txtCoins|cointxt|coin_count|coin_count_local|ctxt|_txt|Nxt_Reward_txt))", "99999"},
        {R"(.*\.(keytxt|key_count|ktxt))", "999"},
        {R"(.*\.(levelno|txt24|lvl_count|lvl_count_local|ProgressMc\.Txt))", "100"},
        {R"(.*\.(levelno1|ch[123]_count|ch[123]_count_local))", "40"},
        {R"(.*\.timeText)", "99:59"},
        {R"(.*\.(price|txt1|Rtxt|bghinttxt))", "-10"},
    };
    for (const auto& [clip, widest] : numbers) {
      fillings.push_back(
          {std::regex(clip), [texts = std::make_shared<LocalisedText>(inEveryLanguage(widest))](
                                 const Package&, const std::vector<Shipped>&, const std::smatch&) {
             return std::vector<Shown>{{"a number", texts.get()}};
           }});
    }
    return fillings;
  }();
  return kFillings;
}

/// One text in one language in one box's style, and every place that shows it so.
struct Case {
  std::string text;
  TextStyle style;
  std::size_t language;

  auto key() const {
    const TextStyle& s = style;
    return std::tuple(text, language, s.width, s.height, s.size, s.font, s.bold, s.lines, s.align, s.valign);
  }
  bool operator<(const Case& other) const { return key() < other.key(); }
};

using Cases = std::map<Case, std::set<std::string>>;

void addCases(Cases& cases, const LocalisedText& texts, const TextStyle& style, const std::string& where) {
  for (std::size_t language = 0; language < kLanguageCount; ++language) {
    cases[{withWidestArguments(texts[language]), style, language}].insert(where);
  }
}

/// Every text that the packages place in a box, in every language. Strings that no box is known to show
/// go to `unplaced`.
Cases everyCase(const std::vector<Shipped>& all, std::vector<std::string>& unplaced) {
  Cases cases;
  for (const Shipped& shipped : all) {
    const std::vector<Placed> boxes = boxesOf(shipped.package);
    std::set<std::string> placedStrings;
    for (const Placed& placed : boxes) {
      const auto& box = std::get<TextBox>(placed.symbol->content);
      const std::string where = shipped.name + ": " + placed.path;
      if (box.localised)
        addCases(cases, *box.localised, box.style, where + " \"" + box.localised->front() + '"');
      if (!box.fixed.empty()) addCases(cases, inEveryLanguage(box.fixed), box.style, where);
      if (!isEmpty(box)) continue;
      // A box that code fills, known by the nearest clip around it that a filling names.
      for (const Filling& filling : fillings()) {
        std::smatch match;
        std::string clip = placed.path;
        while (!std::regex_match(clip, match, filling.clip) && clip.find('.') != std::string::npos) {
          clip.erase(clip.rfind('.'));
        }
        if (match.empty()) continue;
        for (const auto& [what, texts] : filling.texts(shipped.package, all, match)) {
          placedStrings.insert(what);
          addCases(cases, *texts, box.style, where + ", " + what + " \"" + texts->front() + '"');
        }
      }
    }
    for (const auto& [id, text] : shipped.package.strings) {
      if (!placedStrings.contains(id) && !std::regex_match(id, kItemName) &&
          !std::regex_match(id, kNotShown)) {
        unplaced.push_back(shipped.name + ": the string " + id + " is shown in no box that this check knows");
      }
    }
  }
  return cases;
}

std::string describe(const Case& fault, const std::set<std::string>& places, const TextFit& fit) {
  std::ostringstream out;
  out << '[' << kLanguages[fault.language].code << "] ";
  if (fit.missingGlyphs > 0) out << fit.missingGlyphs << " glyphs missing" << (fit.overflows ? ", " : "");
  if (fit.overflows) out << "overflows";
  out << " in " << fault.style.width << 'x' << fault.style.height << " at " << fault.style.size << "px";
  if (fault.style.lines > 0) out << ", " << fault.style.lines << " lines at most";
  out << ": " << fault.text;
  for (const std::string& place : places) out << "\n    " << place;
  return out.str();
}

/// Lays out every text of the packages in every language and names each fault. One thread: the font
/// caches under the layout are not safe to share.
std::vector<std::string> layoutFaults(const std::vector<Shipped>& all) {
  std::vector<std::string> faults;
  const Cases cases = everyCase(all, faults);
  for (const auto& [one, places] : cases) {
    const TextFit fit = fitText(one.text, one.style, kLanguages[one.language]);
    if (fit.overflows || fit.missingGlyphs > 0) faults.push_back(describe(one, places, fit));
  }
  return faults;
}

TEST(EveryLanguage, NamesThePackageTheClipTheLanguageAndTheTextOfEachFault) {
  std::vector<Shipped> fixture;
  fixture.push_back({"tight.zip", compileWithProjectContent(R"(<package catalogue="shell">
      <string id="stray">Settings</string>
      <clip class="panel">
        <text name="cramped" w="80" h="30" size="24" lines="1">Settings</text>
        <text name="strange" w="300" h="60" fixed="true">&#x10fffd;</text>
        <clip name="Mtxt"><text w="400" h="60"/></clip>
      </clip>
    </package>)")});
  fixture.push_back({"level.zip", compileWithProjectContent(R"(<package catalogue="props">
      <string id="says1">It's locked. Where is the key?</string>
      <clip class="LevelRoot"><clip name="Mtxt"><text w="20" h="20" size="24"/></clip></clip>
    </package>)")});
  const std::vector<std::string> faults = layoutFaults(fixture);
  const auto found = [&](const std::vector<std::string>& parts) {
    return std::ranges::count_if(faults, [&](const std::string& fault) {
      return std::ranges::all_of(
          parts, [&](const std::string& part) { return fault.find(part) != std::string::npos; });
    });
  };
  EXPECT_EQ(found({"tight.zip: the string stray is shown in no box"}), 1);
  EXPECT_EQ(found({"[de] overflows", "Einstellungen", "tight.zip: panel.cramped \"Settings\""}), 1);
  EXPECT_EQ(found({"glyphs missing", "tight.zip: panel.strange"}), static_cast<long>(kLanguageCount));
  EXPECT_EQ(found({"overflows", "level.zip: LevelRoot.Mtxt.#0, says1 \"It's locked. Where is the key?\""}),
            static_cast<long>(kLanguageCount));
  EXPECT_EQ(found({"panel.Mtxt"}), 0) << "an empty box that nothing fills is not laid out";
}

TEST(EveryLanguage, EveryShippedTextFitsItsBoxWithEveryGlyphInAllLanguages) {
  ASSERT_GT(shippedPackages().size(), 90u);
  for (const std::string& fault : layoutFaults(shippedPackages())) ADD_FAILURE() << fault;
}

}  // namespace
}  // namespace nimbo::test
