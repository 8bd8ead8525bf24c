/*
 * Holds the fixed table of languages and finds a position in it by id. Saves keep both the id and
 * the position, so moving an entry would change the language of existing saves; "english" at
 * position 0 is stored as 1.
 */
#include "platform/text/Languages.h"

#include <algorithm>

namespace nimbo {

const std::array<Language, kLanguageCount> kLanguages{{
    {"english", "en", "English"},
    {"arabic", "ar", "العربية", true},
    {"french", "fr", "Français"},
    {"german", "de", "Deutsch"},
    {"greek", "el", "Ελληνικά"},
    {"italian", "it", "Italiano"},
    {"polish", "pl", "Polski"},
    {"portuguese", "pt", "Português"},
    {"russian", "ru", "Русский"},
    {"turkish", "tr", "Türkçe"},
    {"chineses", "zh_CN", "简体中文"},
    {"chineseT", "zh_TW", "繁體中文"},
    {"danish", "da", "Dansk"},
    {"japanese", "ja", "日本語"},
    {"korean", "ko", "한국어"},
    {"malay", "ms", "Bahasa Melayu"},
    {"spanish", "es", "Español"},
    {"swedish", "sv", "Svenska"},
    {"vietnamese", "vi", "Tiếng Việt"},
    {"dutch", "nl", "Nederlands"},
    {"czech", "cs", "Čeština"},
    {"Hindi", "hi", "हिन्दी"},
    {"indonesia", "id", "Bahasa Indonesia"},
    {"thai", "th", "ไทย"},
    {"hungarian", "hu", "Magyar"},
}};

// The comparison is exact, including case: "Hindi" is found, "hindi" is not. An unknown id gives
// nothing, leaving the choice of a fallback to the caller.
std::optional<std::size_t> languageIndex(std::string_view id) {
  const auto* found = std::ranges::find(kLanguages, id, &Language::id);
  if (found == kLanguages.end()) return std::nullopt;
  return found - kLanguages.begin();
}

}  // namespace nimbo
