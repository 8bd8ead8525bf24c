#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace nimbo {

/// One interface language.
struct Language {
  std::string_view id;    ///< The `LangId` kept in saves.
  std::string_view code;  ///< Its folder of catalogues, and the tag that picks fonts and line breaks.
  std::string_view nativeName;
  bool rightToLeft = false;
};

inline constexpr std::size_t kLanguageCount = 25;

/// The languages in the order that saves rely on: `Langstr` is the position here plus one. This is the
/// `LanguageArray` of the menus, without its empty entry 0.
extern const std::array<Language, kLanguageCount> kLanguages;

/// The position of a `LangId` in `kLanguages`.
std::optional<std::size_t> languageIndex(std::string_view id);

/// One text in every language, in the order of `kLanguages`.
using LocalisedText = std::array<std::string, kLanguageCount>;

}  // namespace nimbo
