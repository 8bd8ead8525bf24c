/*
 * Reads TOML in two layers, the built-in defaults and then an optional file, into one `Settings`
 * object. `entriesOf` ties each dotted key to a member and the rules for its text; `Reader` walks
 * the tables, looks up each key and lets the member's type pick the `assign`. The first bad value
 * throws, so the caller gets complete settings or none. Filling in the built-in server is a
 * separate step that touches only addresses still empty.
 */
#include "shell/Settings.h"

#include <toml++/toml.h>

#include <algorithm>
#include <stdexcept>
#include <variant>

#include "platform/Device.h"
#include "shell/BuildInfo.h"
#include "shell/links/Links.h"

namespace nimbo {
namespace {

/// What a text must look like.
struct Rule {
  // A plain function pointer lets the rules be `constexpr`, so their lambdas cannot capture
  // anything.
  bool (*holds)(std::string_view text);
  std::string_view expected;
};

// Empty passes, which leaves the address for `useBuiltInServer` to fill. The "http" test keeps out
// mailto links, which `isOpenableLink` accepts.
bool isServer(std::string_view text) {
  return text.empty() || (isOpenableLink(text) && text.starts_with("http"));
}

constexpr Rule kAnyText{[](std::string_view) { return true; }, "a text"};
constexpr Rule kServer{isServer, "empty or an http(s) address"};
constexpr Rule kFolder{
    [](std::string_view text) { return text.empty() || (isServer(text) && text.ends_with('/')); },
    "empty or an http(s) address that ends in \"/\""};
constexpr Rule kLink{isOpenableLink, "an http, https or mailto link"};
constexpr Rule kLinkPattern{
    [](std::string_view text) { return text.starts_with("{folder}") || isOpenableLink(text); },
    "a link, or a text that starts with {folder}"};
// Not a full address check: it asks for an "@" and refuses characters that would end the address
// or add fields in a mailto link, so "a@b?cc=c" fails.
constexpr Rule kMailAddress{[](std::string_view text) {
                              return text.find('@') != std::string_view::npos &&
                                     text.find_first_of(" ,?&#%\r\n") == std::string_view::npos;
                            },
                            "a mail address"};

constexpr Rule kVideo{[](std::string_view text) { return Links::isVideo(text); },
                      "a level number, or a level and one of its puzzle videos such as \"41.2\""};

struct Entry {
  std::string_view key;
  std::variant<bool*, std::string*, std::vector<std::string>*, std::map<std::string, std::string>*> member;
  // For a list or a table this holds for each element or value, not for the whole.
  Rule rule = kAnyText;
  Rule name = kAnyText;  ///< What the names in a table must look like.
};

// The entries point into `settings`, which must outlive them and stay where it is.
std::vector<Entry> entriesOf(Settings& settings) {
  return {
      {"servers.levels_primary", &settings.servers.levelsPrimary, kFolder},
      {"servers.levels_fallback", &settings.servers.levelsFallback, kFolder},
      {"servers.promotion_primary", &settings.servers.promotionPrimary, kFolder},
      {"servers.promotion_fallback", &settings.servers.promotionFallback, kFolder},
      {"servers.offers", &settings.servers.offers, kFolder},
      {"servers.walkthrough", &settings.servers.walkthrough, kFolder},
      {"servers.reachability", &settings.servers.reachability, kServer},

      {"services.adverts", &settings.services.adverts},
      {"services.game_services", &settings.services.gameServices},
      {"services.push", &settings.services.push},
      {"services.game_services_file", &settings.services.gameServicesFile},
      {"services.leaderboard", &settings.services.leaderboard},
      {"services.interstitial_unit", &settings.services.interstitialUnit},
      {"services.rewarded_unit", &settings.services.rewardedUnit},

      {"links.store", &settings.links.store, kLink},
      {"links.more_games", &settings.links.moreGames, kLink},
      {"links.community", &settings.links.community, kLink},
      {"links.pictures", &settings.links.pictures, kLink},
      {"links.news", &settings.links.news, kLink},
      {"links.chat", &settings.links.chat, kLink},
      {"links.other_games", &settings.links.otherGames, kLink},
      {"links.new_release", &settings.links.newRelease, kLink},
      {"links.new_release_name", &settings.links.newReleaseName},

      {"walkthrough.level", &settings.walkthrough.level, kLinkPattern},
      {"walkthrough.puzzle", &settings.walkthrough.puzzle, kLinkPattern},
      {"walkthrough.links", &settings.walkthrough.links, kLinkPattern, kVideo},

      {"mail.support", &settings.mail.support, kMailAddress},
      {"mail.copies", &settings.mail.copies, kMailAddress},
  };
}

/// Lays the values of one file over the settings.
class Reader {
 public:
  Reader(Settings& settings, std::string source)
      : entries_(entriesOf(settings)), source_(std::move(source)) {}

  // Builds the dotted key on the way down. "links" is no entry but leads to "links.store", so its
  // table is read with the prefix "links."; "walkthrough.links" is an entry, so its table goes
  // whole to `assign`.
  void read(const toml::table& table, const std::string& prefix = {}) const {
    // Not a structured binding: clang 14 cannot capture those in a lambda.
    for (const auto& named : table) {
      const toml::node& node = named.second;
      const std::string key = prefix + std::string(named.first.str());
      // The added dot makes only whole names count: "link" is refused although "links.store"
      // starts with it.
      const auto isBelow = [&key](const Entry& entry) { return entry.key.starts_with(key + "."); };
      if (const auto entry = std::ranges::find(entries_, key, &Entry::key); entry != entries_.end()) {
        std::visit([&, &node = node](auto* member) { assign(*member, node, *entry); }, entry->member);
      } else if (!std::ranges::any_of(entries_, isBelow)) {
        refuse(node, key, "is not a setting");
      } else if (node.is_table()) {
        read(*node.as_table(), key + ".");
      } else {
        refuse(node, key, "must be a table");
      }
    }
  }

 private:
  void assign(bool& member, const toml::node& node, const Entry& entry) const {
    // `refuse` does not return, so the cast on the next line cannot give null.
    if (!node.is_boolean()) refuse(node, entry.key, "must be true or false");
    member = node.as_boolean()->get();
  }

  void assign(std::string& member, const toml::node& node, const Entry& entry) const {
    if (!node.is_string() || !entry.rule.holds(node.as_string()->get())) {
      refuse(node, entry.key, "must be " + std::string(entry.rule.expected));
    }
    member = node.as_string()->get();
  }

  void assign(std::vector<std::string>& member, const toml::node& node, const Entry& entry) const {
    if (!node.is_array()) refuse(node, entry.key, "must be a list");
    // A list replaces the earlier layer's list instead of adding to it, so an empty one removes
    // the defaults.
    member.clear();
    for (const toml::node& element : *node.as_array()) assign(member.emplace_back(), element, entry);
  }

  void assign(std::map<std::string, std::string>& member, const toml::node& node, const Entry& entry) const {
    if (!node.is_table()) refuse(node, entry.key, "must be a table");
    member.clear();
    for (const auto& [name, value] : *node.as_table()) {
      // A name may hold a dot itself, hence the quotes: the name "41.2" is reported as
      // walkthrough.links."41.2".
      const std::string key = std::string(entry.key) + ".\"" + std::string(name.str()) + "\"";
      if (!entry.name.holds(name.str())) refuse(value, key, "must be " + std::string(entry.name.expected));
      // The temporary entry has a null member because the text overload uses only its key and
      // rule. Its key is a view of the local `key`, valid for this call.
      assign(member[std::string(name.str())], value, {key, {}, entry.rule});
    }
  }

  [[noreturn]] void refuse(const toml::node& node, std::string_view key, const std::string& problem) const {
    throw std::runtime_error(source_ + ":" + std::to_string(node.source().begin.line) + ": " +
                             std::string(key) + " " + problem);
  }

  std::vector<Entry> entries_;
  std::string source_;
};

toml::table parseFile(const std::filesystem::path& file) {
  // With an error code the test gives false instead of throwing, so an unreachable path gets the
  // same message as an absent file.
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(file, ignored)) {
    throw std::runtime_error(file.string() + ": there is no such settings file");
  }
  try {
    return toml::parse_file(file.string());
  } catch (const toml::parse_error& error) {
    // Puts the parser's error into the same "file:line: problem" form that `refuse` uses.
    throw std::runtime_error(file.string() + ":" + std::to_string(error.source().begin.line) + ": " +
                             std::string(error.description()));
  }
}

}  // namespace

Settings Settings::load(const std::optional<std::filesystem::path>& file) {
  Settings settings;
  // The defaults pass the same checks as a deployment's file.
  Reader(settings, "settings.toml").read(toml::parse(kDefaultSettings));
  // Read second, so its values win, while each key it leaves out keeps its default.
  if (file) Reader(settings, file->string()).read(parseFile(*file));
  return settings;
}

void Settings::useBuiltInServer(const std::string& site) {
  // The pairs hold references, so assigning to `address` in the loop changes the settings
  // themselves.
  const std::pair<std::string&, const char*> folders[] = {
      {servers.levelsPrimary, "levels/"},
      {servers.levelsFallback, "levels/"},
      {servers.promotionPrimary, "promotion/"},
      {servers.promotionFallback, "promotion/"},
      {servers.offers, "offers/"},
      {servers.walkthrough, "walkthrough/"},
      {servers.reachability, "levels/LevelVersionCheck.xml"},
  };
  for (const auto& [address, folder] : folders) {
    // Plain joining: `site` has to end in "/" for the result to be a folder below it.
    if (address.empty()) address = site + folder;
  }
}

}  // namespace nimbo
