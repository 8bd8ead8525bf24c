/*
 * Drives the real program once to make a player's save, hands out copies of it, and judges what a
 * restart finds in a folder. The constructor leaves the finished save in storage_, copyInto
 * duplicates it, and startAgain turns a folder into faults, decoded files and field values, with
 * decodeSave judging the content of a file. The disk is read before the program starts, so nothing
 * that the program does can alter the files being judged.
 */
#include "faults/SavedGame.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "faults/DriveProcess.h"
#include "platform/storage/Amf3.h"
#include "platform/storage/Storage.h"
#include "shell/save/MainSave.h"

namespace nimbo::test {
namespace {

// Five commands, and the constructor counts on five answers, so a line added here changes that
// number too. The language picked here is the one that startAgain expects back.
const std::string kFirstRun =
    "until screen declaration\n"
    "tap privacy.langPop.l4\n"
    "tap privacy.langPop.cls\n"
    "until screen Title\n"
    "tap consentForm.accept\n";

/// The fields that a check asks the restarted game for.
const std::vector<std::string> kFields{"ReadPrivacy", "Language",  "SessionNumber", "totalCoins",
                                       "SstarCount",  "completed", "bgsoundon",     "arrWaitingRemove"};

}  // namespace

const std::string SavedGame::kPlay =
    "until screen Title\n"
    "tap setting_mc\n"
    "tap bgsnd_btn\n"
    "tap btnMute\n"
    "tap settingPanels.close_btn\n"
    "tap earnbtn\n"
    "tap shop.cp1\n"
    "wait 6000\n"
    "tap advert.close\n"
    "wait 1000\n"
    "tap shop.closebtn\n"
    "tap start_mc\n"
    "until screen gameselection\n"
    "tap ch1\n"
    "tap levelpanel.a1\n"
    "wait 3000\n"
    "tap advert.close\n"
    "wait 3000\n"
    "monkey 7 20\n"
    "background\n"
    "foreground\n"
    "tap popupMc.continu\n"
    "back\n"
    "tap exit_panel.enter_inside\n"
    "tap settings_btn\n"
    "tap Levelskip\n"
    "tap mcSkiplevel.btnConfirm\n"
    "until scene cong\n"
    "tap mcGameCong.Homebtn\n"
    "until screen gameselection\n"
    "tap levelpanel.a2\n"
    "wait 3000\n"
    "tap advert.close\n"
    "wait 3000\n"
    "tap skipbtn\n"
    "monkey 9 20\n"
    "back\n"
    "tap exit_panel.exit_btn\n"
    "until screen Title\n";

// The class declares folder_ before the two paths, so it exists when they are derived from it.
SavedGame::SavedGame() : storage_(folder_.path() / "storage"), config_(folder_.path() / "settings.toml") {
  std::filesystem::create_directories(storage_);
  // The unnamed stream closes at the end of the statement, so the settings are on disk before
  // runDrive needs them.
  std::ofstream(config_) << "[services]\nadverts = true\ngame_services = false\npush = false\n";
  const DriveRun run = runDrive(storage_, config_, kFirstRun);
  if (run.refusals() != 0 || run.answers.size() != 5) throw std::runtime_error("no first run: " + run.errors);
}

std::filesystem::path SavedGame::copyInto(const std::filesystem::path& into) const {
  std::filesystem::path copy = into / "storage";
  // A plain copy() throws on a file that already exists, so what an earlier run left goes first.
  std::filesystem::remove_all(copy);
  std::filesystem::create_directories(into);
  std::filesystem::copy(storage_, copy);
  return copy;
}

std::optional<Map> decodeSave(const std::string& name, const std::string& bytes) {
  const bool block = name.starts_with("File");
  // A File1to10.conf of zero bytes is an empty block, whereas a main save of zero bytes goes on to
  // the decoder.
  if (block && bytes.empty()) return Map();
  const std::optional<Value> decoded = amf3::decode(bytes);
  if (!decoded || !decoded->map()) return std::nullopt;
  Map content = *decoded->map();
  content.erase("entry");
  return content;
}

FoundSave startAgain(const std::filesystem::path& storage, const std::filesystem::path& config) {
  FoundSave found;
  Storage files(storage);
  for (const auto& entry : std::filesystem::directory_iterator(storage)) {
    const std::string name = entry.path().filename();
    if (name.ends_with(".damaged")) found.faults.push_back(name + " exists");
    // A name such as File1to10.conf.damaged has been reported above and is skipped here, as it
    // does not end in .conf.
    if (name != MainSave::kFileName && !(name.starts_with("File") && name.ends_with(".conf"))) continue;
    const std::optional<std::string> bytes = files.read(name);
    if (std::optional<Map> content = bytes ? decodeSave(name, *bytes) : std::nullopt) {
      found.files[name] = std::move(*content);
    } else {
      found.faults.push_back(name + " is not a whole save");
    }
  }
  const auto main = found.files.find(std::string(MainSave::kFileName));
  if (main != found.files.end() && !main->second.contains("tcoin"))
    found.faults.emplace_back("no valid main save");
  // Files that failed to decode are not counted, so one broken file out of eleven gives two
  // faults: its own and a save of 10 files.
  if (found.files.size() != 11)
    found.faults.push_back("the save has " + std::to_string(found.files.size()) + " files");

  std::string script = "until screen declaration\n";
  for (const std::string& field : kFields) script += "field " + field + "\n";
  const DriveRun run = runDrive(storage, config, script);
  // One answer for the until line and eight for the fields make nine. The check also keeps
  // answers[field + 1] below within bounds.
  if (run.refusals() != 0 || run.answers.size() != kFields.size() + 1) {
    found.faults.push_back("the start failed: " + run.errors);
    return found;
  }
  for (std::size_t field = 0; field < kFields.size(); ++field)
    found.fields[kFields[field]] = nlohmann::json::parse(run.answers[field + 1])["value"].dump();
  if (found.fields["ReadPrivacy"] != "true") found.faults.emplace_back("a first run");
  // dump() gives JSON text, so a string keeps its quotation marks while the true above has none.
  if (found.fields["Language"] != R"("german")") found.faults.emplace_back("the language is lost");
  return found;
}

}  // namespace nimbo::test
