#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "pack/Element.h"
#include "platform/text/Languages.h"

namespace nimbo::pack {

/// The translations in the gettext files `<code>/<catalogue>.po` of a folder.
class Catalogues {
 public:
  explicit Catalogues(const std::filesystem::path& folder);

  /// `english` in every language. Throws `ContentError` if a translation is missing or does not use
  /// the same arguments (`%1`, `%2`).
  LocalisedText translate(const std::string& english, const Origin& origin,
                          const std::string& context = {}) const;

 private:
  void read(const std::filesystem::path& file, const std::string& catalogue, std::size_t language);

  /// By catalogue, context and English text.
  std::map<std::tuple<std::string, std::string, std::string>, LocalisedText> texts_;
};

}  // namespace nimbo::pack
