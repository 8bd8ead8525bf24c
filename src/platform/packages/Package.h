#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/audio/AudioOutput.h"
#include "platform/display/Symbol.h"

namespace nimbo {

/// Says why a package cannot be used.
class PackageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// No package file is larger than this.
inline constexpr std::size_t kMaxPackageBytes = 16 << 20;

/// What a package file holds: data only, no behaviour. Packages may come from the network, so reading
/// checks everything and either gives a package that is safe to show or throws `PackageError`.
/// Pictures and sounds stay compressed until they are used.
struct Package {
  template <typename Item>
  using Named = std::map<std::string, Item, std::less<>>;

  static Package fromBytes(std::string_view zip);
  /// The error also names the file.
  static Package fromFile(const std::filesystem::path& file);

  /// The package as a zip file; the same package always gives the same bytes.
  std::string toBytes() const;

  Named<std::shared_ptr<const Symbol>> classes;
  Named<Sound> sounds;
  Named<std::shared_ptr<const LocalisedText>> strings;
  Named<std::string> data;  ///< Further entries, such as a level's rules.
};

}  // namespace nimbo
