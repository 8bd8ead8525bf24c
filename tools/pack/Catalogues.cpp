/*
 * Loads gettext files into one map and answers lookups that must succeed for every language. The
 * constructor finds the files and feeds them to a line-by-line parser, which fills one language's
 * slot of an entry at a time. Lookups then only read the map, and check for gaps and mismatched
 * arguments when a text is used, not when it is loaded.
 */
#include "pack/Catalogues.h"

#include <cctype>
#include <iterator>
#include <set>
#include <sstream>

#include "pack/ContentError.h"
#include "pack/Files.h"

namespace nimbo::pack {
namespace {

/// The value of the quoted string that ends a line of a catalogue.
std::optional<std::string> unquote(std::string_view line) {
  // Gives nothing if a quote is missing or if words follow the closing one. After a backslash, n
  // and t become a line break and a tab, and another character stands for itself, which is how a
  // quote gets into a value.
  const auto open = line.find('"');
  if (open == std::string_view::npos) return {};
  std::string value;
  for (auto at = open + 1; at < line.size(); ++at) {
    if (line[at] == '"') return splitWords(line.substr(at + 1)).empty() ? std::optional(value) : std::nullopt;
    // The increment steps past the backslash. If that was the last character, the test below keeps
    // the index within the line.
    if (line[at] == '\\' && ++at < line.size()) {
      value += line[at] == 'n' ? '\n' : line[at] == 't' ? '\t' : line[at];
    } else if (at < line.size()) {
      value += line[at];
    }
  }
  return {};
}

// A set, so a translation may reorder or repeat arguments: "%2: %1" matches "%1 of %2". A single
// digit is read, so %10 counts as %1.
std::set<char> argumentsOf(std::string_view text) {
  std::set<char> digits;
  for (std::size_t at = 0; at + 1 < text.size(); ++at) {
    if (text[at] == '%' && std::isdigit(static_cast<unsigned char>(text[at + 1])))
      digits.insert(text[at + 1]);
  }
  return digits;
}

}  // namespace

Catalogues::Catalogues(const std::filesystem::path& folder) {
  for (std::size_t language = 0; language < kLanguageCount; ++language) {
    const auto languageFolder = folder / kLanguages[language].code;
    for (const auto& file : filesBelow(languageFolder, ".po")) {
      // A catalogue may be split into the files of a folder named after it.
      const auto relative = file.lexically_relative(languageFolder);
      // Both de/menu.po and de/menu/shop.po belong to the catalogue "menu".
      const auto catalogue = std::distance(relative.begin(), relative.end()) > 1 ? relative.begin()->string()
                                                                                 : file.stem().string();
      read(file, catalogue, language);
    }
  }
}

void Catalogues::read(const std::filesystem::path& file, const std::string& catalogue, std::size_t language) {
  struct Entry {
    std::string context, english, translation;
  } entry;
  std::string* field = nullptr;
  // Stores an entry once its translation has been read. At a msgid that follows its msgctxt the
  // field is still the context, so nothing is stored and the context is kept.
  const auto finishEntry = [&] {
    if (field != &entry.translation) return;
    texts_[{catalogue, entry.context, entry.english}][language] = entry.translation;
    entry = {};
  };

  std::istringstream lines(readFile(file));
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (line.find_first_not_of(" \t\r") == std::string::npos || line.starts_with('#')) continue;
    if (line.starts_with("msgctxt ") || line.starts_with("msgid ")) {
      finishEntry();
      field = line.starts_with("msgid ") ? &entry.english : &entry.context;
    } else if (line.starts_with("msgstr ")) {
      field = &entry.translation;
    } else if (!line.starts_with('"')) {
      // Other keywords, plural forms among them, end up here and are refused below. A line that
      // starts with a quote keeps the field and so continues its value.
      field = nullptr;
    }
    const auto value = unquote(line);
    if (!field || !value) throw ContentError(file.string() + ':' + std::to_string(number), "malformed line");
    *field += *value;
  }
  // No keyword follows the last entry, so it is stored here.
  finishEntry();
}

LocalisedText Catalogues::translate(const std::string& english, const Origin& origin,
                                    const std::string& context) const {
  if (origin.catalogue.empty()) {
    throw ContentError(origin.where, "no catalogue is named for the text " + inQuotes(english));
  }
  const auto found = texts_.find({origin.catalogue, context, english});
  LocalisedText text = found == texts_.end() ? LocalisedText{} : found->second;
  std::string missing;
  for (std::size_t language = 0; language < kLanguageCount; ++language) {
    const std::string code(kLanguages[language].code);
    if (code == "en") {
      // English comes from the content itself, whatever a catalogue says.
      text[language] = english;
    } else if (text[language].empty()) {
      // Gaps are gathered so that one error names all the languages that lack the text.
      missing += ' ' + code;
    } else if (argumentsOf(text[language]) != argumentsOf(english)) {
      throw ContentError(origin.where,
                         code + '/' + origin.catalogue + ".po changes the arguments of " + inQuotes(english));
    }
  }
  if (!missing.empty()) {
    throw ContentError(
        origin.where, origin.catalogue + ".po has no translation of " + inQuotes(english) + " for" + missing);
  }
  return text;
}

}  // namespace nimbo::pack
