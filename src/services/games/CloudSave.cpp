/*
 * Keeps one saved game of the game service in step with this device. The automatic check, the
 * auto-save and the player's retrieve share one chain: list, open or create, then compare
 * `LearderValue` in `savedGamesOpenSuccessHandler`, which uploads, takes over the copy or asks the
 * player. `isAutoCheck_` and `LoadAndSave` tell who started the chain, and with both false it was
 * the player. `isLoading_` and `isSaving_` keep chains from overlapping, so each way out has to
 * clear them.
 */
#include "services/games/CloudSave.h"

#include <cmath>

#include "platform/storage/Json.h"

namespace nimbo {
namespace {

constexpr std::string_view kDescription = "Saved game of NimboVale";
constexpr Millis kSlide = 500ms;
constexpr Millis kUploadAfterCreate = 200ms;
constexpr Millis kWatchdog = 9000ms;
constexpr double kIndicatorShown = 1120;
constexpr double kIndicatorAway = 1346.25;
constexpr double kRestoredY = 170;

enum AlertFrame { kManualRetrieve = 1, kCloudAhead = 2 };
// `kLocal` and `kCloud` also serve as frame numbers of the confirmation text.
enum Choice { kNone = 0, kLocal = 1, kCloud = 2 };

/// The copy as an object; nothing for text that is not JSON or not an object.
MapRef parse(const std::string& text) {
  std::optional<Value> parsed = fromJson(text);
  return parsed ? parsed->map() : nullptr;
}

/// Copies a number of the copy into a cloud value; a key that the copy lacks leaves the value as it was.
void take(const Map& copy, std::string_view key, double& into) {
  const Value& value = lookup(copy, key);
  if (!value.isNull()) into = value.toNumber();
}

std::string shown(double number) {
  // Converting not-a-number or infinity to an integer is undefined, so those appear as a dash. A
  // fraction is cut off: 12.7 reads 12.
  return std::isfinite(number) ? std::to_string(static_cast<long long>(number)) : "–";
}

}  // namespace

CloudSave::CloudSave(HostRoot& host, MainSave& save, Sounds& sounds, GameService* service, GameSignIn& signIn)
    : host_(host),
      save_(save),
      sounds_(sounds),
      service_(service),
      signIn_(signIn),
      scope_(host.stage()),
      syncScope_(host.stage()),
      indicatorScope_(host.stage()) {
  host_.entered(Screen::GameServices).connect([this] {
    // Each entry begins without a running chain and with cloud values of 0, which `take` leaves
    // standing for keys that a copy lacks.
    isLoading_ = isSaving_ = isAutoCheck_ = LoadAndSave = false;
    sharedobj2.clear();
    CloudLevelCount = CloudCoinCount = CloudKeyCount = 0;
    cloudchapter1var = cloudchapter2var = cloudchapter3var = 0;
    CloudOrLocal = kNone;
    syncPop().at("cloud_alert").gotoAndStop(kManualRetrieve);
    syncPop().at("alert").hide();
    host_.at("RT_POP.pros").gotoAndStop(1);
    host_.at("saveMc.mc").gotoAndStop(1);
    // These close buttons hang on `scope_`, which outlives the screen, so they are wired on the
    // first entry only.
    if (std::exchange(popupsWired_, true)) return;
    scope_.on(host_.at("RT_POP.btnClose"), Touch::Tap, [this] {
      sounds_.btnSoundFun();
      host_.at("RT_POP").hide();
    });
    scope_.on(syncPop().at("btnClose"), Touch::Tap, [this] {
      sounds_.btnSoundFun();
      syncPop().hide();
      host_.at("RT_POP").hide();
    });
  });
}

void CloudSave::AutoSave() {
  // One auto-save at a time: `LoadAndSave` stays set from here until the upload ends, the load
  // fails or the player is asked.
  if (!signIn_.isSignedIn() || signIn_.isSignInFailed() || isSaving_ || LoadAndSave) return;
  isAutoCheck_ = false;
  LoadAndSave = true;
  AutoCheckSnapShot();
}

void CloudSave::AutoCheckSnapShot() {
  // Only an auto-save shows the indicator this early; the plain check waits for an upload.
  if (LoadAndSave && !isAutoCheck_) CheckTimeToSave();
  // A load that runs already goes on for this entry; with none, nothing is left to stop later ones.
  if (LoadSavedGames() || isLoading_) return;
  LoadAndSave = false;
  CheckTimeToSaveEnd();
}

void CloudSave::CheckSnapShots() {
  if (!service_) return;
  if (!service_->isSignedIn()) return signIn_.showLoginPrompt();
  // Clearing both marks turns even a load under way into a manual one, since they are read only
  // when the copy has been opened.
  isAutoCheck_ = false;
  LoadAndSave = false;
  ShowRetrievePop();
  // Read beforehand, because `LoadSavedGames` sets the flag itself.
  const bool running = isLoading_;
  // A load that runs already ends in this retrieve's sync pop-up; with none, nothing more will come.
  if (!LoadSavedGames() && !running) retrieveEnded();
}

bool CloudSave::LoadSavedGames() {
  // False means that no new load was started, and callers must then end their own waiting state. A
  // load under way gives false as well, hence their extra look at `isLoading_`.
  if (isLoading_ || isSaving_ || !service_ || !service_->offersSavedGames()) return false;
  isLoading_ = true;
  service_->listSavedGames([this](std::optional<std::vector<SavedGame>> list) {
    if (!list) return loadFailed();
    // An empty list is no failure: the player has no saved game yet, and the first is made from
    // local progress.
    if (list->empty()) return CreateSaveGame();
    savedGame = list->front();
    OpenSaveGame();
  });
  return true;
}

void CloudSave::OpenSaveGame() {
  service_->open(savedGame.name, [this](std::variant<SavedGame, OpenFailure> opened) {
    if (const auto* game = std::get_if<SavedGame>(&opened)) return savedGamesOpenSuccessHandler(*game);
    loadFailed();
  });
}

void CloudSave::savedGamesOpenSuccessHandler(const SavedGame& game) {
  // Kept because a later upload writes its new content into this very object.
  savedGame = game;
  const MapRef copy = parse(game.content);
  if (!copy) return loadFailed();
  // The text is kept, not just the numbers: a restore needs the whole copy, and the player may
  // decide much later.
  sharedobj2 = game.content;
  take(*copy, "totalCoins", CloudCoinCount);
  take(*copy, "LearderValue", CloudLevelCount);
  take(*copy, "chapter1var", cloudchapter1var);
  take(*copy, "chapter2var", cloudchapter2var);
  take(*copy, "chapter3var", cloudchapter3var);
  take(*copy, "NewTotalKeyCount", CloudKeyCount);

  // Not-a-number in the copy makes all three comparisons false: the automatic entries then do nothing.
  const double local = save_.LearderValue();
  const bool behindOrEqual = CloudLevelCount <= local;
  const bool ahead = CloudLevelCount > local;
  // The marks are copied and then cleared, so the chain is over before an upload or a pop-up
  // begins.
  const bool automatic = isAutoCheck_;
  const bool autoSave = LoadAndSave;
  isLoading_ = false;
  isAutoCheck_ = false;
  // With 12 in the cloud and 10 here, the automatic check takes over the copy, while an auto-save
  // asks the player. With 10 on both sides, each of them uploads. A manual retrieve asks in either
  // case.
  if (automatic) {
    if (ahead) {
      // A copy that would not load again at the next start is never taken over.
      if (!save_.replaceWith(parse(sharedobj2))) return loadFailed();
    } else if (behindOrEqual) {
      UpdateSavedGames();
    }
    return;
  }
  fillSyncPop();
  if (autoSave) {
    LoadAndSave = false;
    if (behindOrEqual) return UpdateSavedGames();
    // An auto-save must not overwrite a copy that is further on, so the decision goes to the
    // player.
    if (ahead) {
      CheckTimeToSaveEnd();
      ShowSyncPop(kCloudAhead);
    }
    return;
  }
  CheckTimeToSaveEnd();
  ShowSyncPop(kManualRetrieve);
}

void CloudSave::CreateSaveGame() {
  service_->create(std::string(kName), [this](std::optional<SavedGame> made) {
    if (!made) return loadFailed();
    savedGame = *std::move(made);
    savedGame.content = toJson(Value(save_.sharedobj3()));
    // The outcome is ignored here, as the upload 200 ms later writes the save again and follows
    // its result.
    service_->save(savedGame, [](SaveOutcome, const SaveConflict&) {});
    // Worked out before the marks are cleared. `LoadAndSave` is left alone, so no second auto-save
    // slips in before the upload, whose end clears it.
    const bool manual = !isAutoCheck_ && !LoadAndSave;
    isLoading_ = false;
    isAutoCheck_ = false;
    // A new saved game has nothing to compare, so no sync pop-up follows and the wait pop-up gets
    // its close button instead.
    if (manual) retrieveEnded();
    scope_.after(kUploadAfterCreate, [this] { UpdateSavedGames(); });
  });
}

void CloudSave::UpdateSavedGames() {
  // An upload under way is not joined by a second one, and this request is dropped.
  if (isSaving_) return;
  isSaving_ = true;
  CheckTimeToSave();
  savedGame.description = kDescription;
  // The content is taken at this moment, so progress made while the copy was loading is included.
  savedGame.content = toJson(Value(save_.sharedobj3()));
  service_->save(savedGame, [this](SaveOutcome outcome, const SaveConflict& conflict) {
    if (outcome == SaveOutcome::Saved) return uploadEnded();
    if (outcome == SaveOutcome::Error) {
      isLoading_ = isAutoCheck_ = false;
      return uploadEnded();
    }
    // The later version wins, the second on equal times; the upload is not repeated.
    const SavedGame& winner =
        conflict.first.modified > conflict.second.modified ? conflict.first : conflict.second;
    // The upload counts as ended whether or not the conflict could be resolved; otherwise
    // `isSaving_` would block all later ones.
    service_->resolve(conflict.id, winner, [this](bool) { uploadEnded(); });
  });
}

void CloudSave::uploadEnded() {
  isSaving_ = false;
  LoadAndSave = false;
  CheckTimeToSaveEnd();
}

void CloudSave::loadFailed() {
  isLoading_ = false;
  isAutoCheck_ = false;
  // Left set, it would stop every later auto-save of the run.
  LoadAndSave = false;
  CheckTimeToSaveEnd();
  // Visible only on the settings screen; elsewhere the failure passes without a pop-up.
  ShowRetrievePopErr();
}

// Ends the wait pop-up when no sync pop-up will replace it. `showRetrieve` hid the close button,
// so without this the player could not dismiss it.
void CloudSave::retrieveEnded() {
  Clip& popup = host_.at("RT_POP");
  if (!popup.visible()) return;
  popup.at("pros").stop();
  popup.at("btnClose").show();
}

void CloudSave::fillSyncPop() {
  Clip& popup = syncPop();
  popup.at("ch1_count").setText(shown(cloudchapter1var));
  popup.at("ch2_count").setText(shown(cloudchapter2var));
  popup.at("ch3_count").setText(shown(cloudchapter3var));
  popup.at("ch1_count_local").setText(save_.chapter1var());
  popup.at("ch2_count_local").setText(save_.chapter2var());
  popup.at("ch3_count_local").setText(save_.chapter3var());
  popup.at("lvl_count").setText(shown(CloudLevelCount));
  popup.at("lvl_count_local").setText(save_.LearderValue());
  popup.at("coin_count").setText(shown(CloudCoinCount));
  popup.at("coin_count_local").setText(save_.totalCoins());
  popup.at("key1.key_count").setText(shown(CloudKeyCount));
  popup.at("key2.key_count").setText(save_.NewTotalKeyCount());
  popup.showLanguage();
}

void CloudSave::ShowSyncPop(int kind) {
  Clip& popup = syncPop();
  popup.show();
  popup.at("cloud_alert").gotoAndStop(kind);
  popup.showLanguage();
  // Key counts mean nothing in a save where every level is open.
  for (const char* name : {"ktxt1", "ktxt2", "key1", "key2"})
    popup.at(name).setVisible(!save_.random_reward());
  popup.at("alert").hide();
  host_.at("RT_POP").hide();
  // Handlers from an earlier showing go first, so that a tap is not answered twice.
  syncScope_.reset();
  syncScope_.on(popup.at("LoadcloudSave"), Touch::Tap, [this] { choose(kCloud); });
  syncScope_.on(popup.at("LoadlocalSave"), Touch::Tap, [this] { choose(kLocal); });
  syncScope_.on(popup.at("alert.yes"), Touch::Tap, [this] { proceed(); });
  syncScope_.on(popup.at("alert.no"), Touch::Tap, [this] { abort(); });
}

void CloudSave::choose(int choice) {
  sounds_.btnSoundFun();
  Clip& alert = syncPop().at("alert");
  alert.show();
  // Only noted for now; nothing is overwritten until `proceed` confirms it.
  CloudOrLocal = choice;
  alert.at("sure_txt").gotoAndStop(choice);
  alert.showLanguage();
}

void CloudSave::proceed() {
  syncPop().at("alert").hide();
  syncPop().hide();
  // The cloud choice replaces this device's progress with the copy, the local choice writes this
  // device's progress over the copy.
  if (CloudOrLocal == kCloud) restore();
  if (CloudOrLocal == kLocal) UpdateSavedGames();
  CloudOrLocal = kNone;
  syncScope_.reset();
}

// Closes the confirmation alone: the sync pop-up stays, and the player can choose again.
void CloudSave::abort() {
  CloudOrLocal = kNone;
  syncPop().at("alert").hide();
}

void CloudSave::restore() {
  isLoading_ = false;
  isSaving_ = false;
  CheckTimeToSaveEnd();
  // A copy without `tcoin` would be thrown away at the next start: this device's progress stays.
  if (!save_.replaceWith(parse(sharedobj2))) return ShowRetrievePopErr();
  signIn_.ShowNotiPop(kRestoredY);
}

void CloudSave::ShowRetrievePop() { showRetrieve(false); }

void CloudSave::ShowRetrievePopErr() { showRetrieve(true); }

void CloudSave::showRetrieve(bool failed) {
  // The chain can end on any screen, but this pop-up belongs to the settings.
  if (host_.screen() != Screen::SettingPanel) return;
  Clip& popup = host_.at("RT_POP");
  // While waiting there is no close button; a failure shows it at once.
  popup.at("btnClose").setVisible(failed);
  popup.showLanguage();
  popup.show();
  popup.at("txt1").setVisible(!failed);
  popup.at("txt2").setVisible(failed);
  if (failed) {
    popup.at("pros").stop();
  } else {
    popup.at("pros").gotoAndPlay(2);
  }
}

void CloudSave::CheckTimeToSave() {
  Clip& indicator = host_.at("saveMc");
  if (signIn_.isSignedIn()) {
    // The indicator's animation starts only after it has slid into view.
    indicatorScope_.tween(indicator, kSlide, {.x = kIndicatorShown},
                          [&indicator] { indicator.at("mc").gotoAndPlay(2); });
  }
  // Each show has a watchdog of its own; only the latest is cancelled.
  SaveDrive = scope_.after(kWatchdog, [this] {
    // Reached when no end was reported within 9 seconds, so the indicator does not stay on screen
    // for an answer that never comes.
    Clip& away = host_.at("saveMc");
    away.at("mc").gotoAndStop(1);
    // A tween of no length, so that it replaces any slide under way.
    indicatorScope_.tween(away, 1ms, {.x = kIndicatorAway});
  });
}

void CloudSave::CheckTimeToSaveEnd() {
  Clip& indicator = host_.at("saveMc");
  if (signIn_.isSignedIn()) {
    indicator.at("mc").gotoAndStop(1);
    // Uses the same scope as the slide in, so a quick end turns the indicator around on its way.
    indicatorScope_.tween(indicator, kSlide, {.x = kIndicatorAway});
  }
  // Outside the sign-in test, because `CheckTimeToSave` starts the watchdog for a signed-out
  // player too.
  host_.stage().scheduler().cancel(SaveDrive);
}

}  // namespace nimbo
