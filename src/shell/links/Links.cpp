/*
 * Builds the mail and walkthrough links that lead out of the game. Both mail entries end in
 * `openMail`, which joins the configured addresses with subject and body into one mailto link for
 * the device. Walkthrough requests are checked against the level count or the band table first;
 * then `walkthroughLink` chooses a configured link or a general pattern and fills in its marks. No
 * result is kept between calls.
 */
#include "shell/links/Links.h"

#include <algorithm>
#include <charconv>

#include "platform/net/Url.h"
#include "platform/text/Languages.h"
#include "shell/BuildInfo.h"

namespace nimbo {
namespace {

void replaceAll(std::string& text, std::string_view mark, const std::string& value) {
  // The search resumes behind the inserted value, so a value that contains the mark itself is not
  // expanded again and the loop ends.
  for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
    text.replace(at, mark.size(), value);
  }
}

}  // namespace

Links::SupportMail Links::ContactDetails() const {
  const std::size_t language = languageIndex(save_.Language()).value_or(0);
  const auto text = [&](std::string_view id) { return classes_.string(id, language); };
  // Nothing on this device tells the player's system or model, so the device lines carry their labels only.
  const std::string MySpecs = text("mail-os") + " : \nApi : \n" + text("mail-manufacturer") + " : \n" +
                              text("mail-model") + " : \n\n";
  const std::string MyMess = text("mail-greeting") + "\n\n" +                                //
                             text("mail-game") + ": Nimbo Vale\n" +                          //
                             text("mail-version") + ": " + std::string(kVersion) + "\n\n" +  //
                             text("mail-issue") + " : \n" +                                  //
                             text("mail-level") + ": \n" +                                   //
                             text("mail-comment") + " : ";
  return {.subj = text("mail-subject"), .MySpecs = MySpecs + MyMess};
}

void Links::EmailWex1c(Copies copies) {
  const SupportMail mail = ContactDetails();
  openMail(copies, mail.subj, mail.MySpecs);
}

void Links::PrivacyCtFun() { openMail(Copies::InOrder, "", ""); }

void Links::openMail(Copies copies, std::string_view subject, std::string_view body) {
  std::vector<std::string> addresses = settings_.mail.copies;
  // With the copies a, b, c, `LastFirst` gives c, a, b. An empty list has no `end() - 1`, hence
  // the test.
  if (copies == Copies::LastFirst && !addresses.empty())
    std::rotate(addresses.begin(), addresses.end() - 1, addresses.end());
  std::string cc;
  for (const std::string& address : addresses) cc += (cc.empty() ? "" : ",") + address;
  // Subject and body are encoded because a bare "&" or line break in them would break up the
  // link's fields.
  device_.openLink("mailto:" + settings_.mail.support + "?cc=" + cc + "&subject=" + percentEncoded(subject) +
                   "&body=" + percentEncoded(body));
}

int Links::puzzleVideoCount(int level) {
  struct Band {
    int lastLevel;
    int videos;
  };
  constexpr Band kBands[] = {{35, 0}, {40, 1}, {42, 2}, {43, 0}, {65, 2},
                             {70, 3}, {75, 0}, {80, 1}, {95, 2}, {100, 3}};
  // Finds the first band whose `lastLevel` is not below the level, so the table must stay sorted
  // by it. Level 41 passes 35 and 40 and lands on {42, 2}: two videos. A level above 100 finds no
  // band.
  const auto* band = std::ranges::lower_bound(kBands, level, {}, &Band::lastLevel);
  return level < 1 || band == std::end(kBands) ? 0 : band->videos;
}

bool Links::isVideo(std::string_view name) {
  const auto number = [](std::string_view digits) {
    // Zero means "no valid number". A leading zero is refused, so "041" does not pass for level
    // 41, and the digits must be used up: for "41.2.1" the puzzle part "2.1" stops at its dot and
    // gives 0.
    if (digits.empty() || digits.front() == '0') return 0;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc{} && end == digits.data() + digits.size() ? value : 0;
  };
  const std::size_t dot = name.find('.');
  const int level = number(name.substr(0, dot));
  if (dot == std::string_view::npos) return level >= 1 && level <= kLevelCount;
  const int puzzle = number(name.substr(dot + 1));
  return puzzle >= 1 && puzzle <= puzzleVideoCount(level);
}

std::string Links::arrWalkthroughUrl(int level) const {
  if (level < 1 || level > kLevelCount) return "";
  return walkthroughLink(std::to_string(level), settings_.walkthrough.level, level, 0);
}

std::string Links::arrpuzzlevideothroughUrl(int level, int puzzle) const {
  if (puzzle < 1 || puzzle > puzzleVideoCount(level)) return "";
  const std::string name = std::to_string(level) + "." + std::to_string(puzzle);
  return walkthroughLink(name, settings_.walkthrough.puzzle, level, puzzle);
}

std::string Links::walkthroughLink(const std::string& name, std::string pattern, int level,
                                   int puzzle) const {
  // A configured link replaces the pattern but still passes through the replacements below, so it
  // may contain the same marks.
  if (const auto link = settings_.walkthrough.links.find(name); link != settings_.walkthrough.links.end()) {
    pattern = link->second;
  }
  // The folder goes in first, so a level or puzzle mark inside the folder setting is filled in as
  // well.
  replaceAll(pattern, "{folder}", settings_.servers.walkthrough);
  replaceAll(pattern, "{level}", std::to_string(level));
  replaceAll(pattern, "{puzzle}", std::to_string(puzzle));
  return pattern;
}

}  // namespace nimbo
