#pragma once

#include "services/games/GameSignIn.h"

namespace nimbo {

/// `CloudSave`: one copy of the main save as the saved game "NimbovaleSaveFile", merged with this device's
/// progress by the number of completed levels. Its pop-ups are the retrieve pop-up `RT_POP`, the sync
/// pop-up `SYNC_POP`, the saving indicator `saveMc` and the restore toast.
class CloudSave {
 public:
  static constexpr std::string_view kName = "NimbovaleSaveFile";

  CloudSave(HostRoot& host, MainSave& save, Sounds& sounds, GameService* service, GameSignIn& signIn);

  /// Uploads this device's progress unless the cloud copy is ahead, in which case the player is asked.
  void AutoSave();
  /// The load of `AutoSave`, or of the once-per-install check when `isAutoCheck` is set.
  void AutoCheckSnapShot();
  /// The settings screen's cloud button, which has clicked already.
  void CheckSnapShots();
  /// Marks the next load as the once-per-install check, or not.
  void setAutoCheck(bool on) { isAutoCheck_ = on; }

  bool isLoading() const { return isLoading_; }
  bool isSaving() const { return isSaving_; }

 private:
  bool LoadSavedGames();
  void OpenSaveGame();
  void savedGamesOpenSuccessHandler(const SavedGame& game);
  void CreateSaveGame();
  void UpdateSavedGames();
  void uploadEnded();
  void loadFailed();
  /// A manual retrieve ended without the sync pop-up: its pop-up can be closed.
  void retrieveEnded();
  void fillSyncPop();
  void ShowSyncPop(int kind);
  void choose(int choice);
  void proceed();
  void abort();
  void restore();
  void ShowRetrievePop();
  void ShowRetrievePopErr();
  /// Only on the settings screen: the retrieve pop-up fetching, or its error.
  void showRetrieve(bool failed);
  void CheckTimeToSave();
  void CheckTimeToSaveEnd();
  Clip& syncPop() const { return host_.at("SYNC_POP"); }

  HostRoot& host_;
  MainSave& save_;
  Sounds& sounds_;
  GameService* service_;
  GameSignIn& signIn_;
  Scope scope_;
  Scope syncScope_;  ///< The sync pop-up's choice buttons, wired while it asks.
  Scope indicatorScope_;
  SavedGame savedGame;
  std::string sharedobj2;  ///< The text of the last cloud copy read in this run.
  double CloudLevelCount = 0;
  double CloudCoinCount = 0;
  double CloudKeyCount = 0;
  double cloudchapter1var = 0, cloudchapter2var = 0, cloudchapter3var = 0;
  int CloudOrLocal = 0;  ///< 0 no choice, 1 this device's progress, 2 the cloud's.
  bool isLoading_ = false;
  bool isSaving_ = false;
  bool isAutoCheck_ = false;  ///< The running load is the once-per-install check.
  bool LoadAndSave = false;   ///< The running load belongs to an `AutoSave`.
  TimerId SaveDrive = 0;      ///< The indicator's watchdog.
  bool popupsWired_ = false;
};

}  // namespace nimbo
