#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/Value.h"
#include "support/Folders.h"

namespace nimbo::test {

/// A player's storage folder after a first run to the title screen in German, with adverts allowed, from
/// which every run of a test starts afresh.
class SavedGame {
 public:
  /// Plays from the title screen through the settings, the coin shop's advert, a level with its pause, its
  /// exit panel and a paid skip to its completion, the map, a downloaded level left half played, and back to
  /// the title screen.
  static const std::string kPlay;

  SavedGame();

  /// A new copy of the folder, inside `into`.
  std::filesystem::path copyInto(const std::filesystem::path& into) const;
  const std::filesystem::path& config() const { return config_; }

 private:
  TemporaryFolder folder_;
  std::filesystem::path storage_;
  std::filesystem::path config_;
};

/// What a start of the game finds in a storage folder.
struct FoundSave {
  std::vector<std::string> faults;  ///< What is damaged or missing; empty for a whole save of a player.
  /// The files of the save that are whole, decoded, by name.
  std::map<std::string, Map> files;
  /// The fields that the restarted game shows, by key, as JSON.
  std::map<std::string, std::string> fields;
};

/// The content of a save file, or nothing when it is not whole: a main save must hold a map, a level block
/// may also be empty. The date at which the promotion's day clock began is left out, as it comes from the
/// real calendar.
std::optional<Map> decodeSave(const std::string& name, const std::string& bytes);

/// Reads the files as they are, then starts the real program on them up to the point where the save has been
/// read, asks for some fields and cuts it off there, before it writes anything.
FoundSave startAgain(const std::filesystem::path& storage, const std::filesystem::path& config);

}  // namespace nimbo::test
