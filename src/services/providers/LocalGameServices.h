#pragma once

#include <map>

#include "platform/Device.h"
#include "platform/storage/Storage.h"
#include "services/games/GameService.h"
#include "services/providers/GameServicesDatabase.h"
#include "shell/HostRoot.h"

namespace nimbo {

/// The game service on this computer, over a shared SQLite file. Which account this install is signed in
/// with, the one it used last and whether an automatic sign-in was turned down are kept in a file of the
/// storage folder: they belong to the device, not to the player's saves. A locked or damaged file makes
/// the asking operation fail as the service's own error.
class LocalGameServices final : public GameService {
 public:
  LocalGameServices(HostRoot& host, Storage& storage, const Device& device, std::filesystem::path file);

  bool isSignedIn() const override { return signedIn_ != 0; }
  bool offersSavedGames() const override { return true; }
  bool offersLeaderboards() const override { return true; }

  void initialise() override;
  void signIn(bool automatic) override;
  void signOut() override;
  void loadPlayer() override;
  void submitScore(const std::string& board, double score) override;
  void showLeaderboard(const std::string& board) override;

  void listSavedGames(Listed answer) override;
  void open(const std::string& name, Opened answer) override;
  void create(const std::string& name, Created answer) override;
  void save(const SavedGame& game, Written answer) override;
  void resolve(const std::string& conflictId, const SavedGame& chosen, Resolved answer) override;

  /// Closes whichever sheet is on show, as its cancel or close button would; false when none is.
  bool closeSheet();

 private:
  void answerLater(Action action);
  void openChooser(bool automatic);
  void closeChooser(bool confirmed);
  void showOffered();
  void remember();
  std::int64_t now() const { return device_.calendar().count(); }

  HostRoot& host_;
  Storage& storage_;
  const Device& device_;
  GameServicesDatabase database_;
  Scope scope_;
  Scope sheetScope_;
  ClipPtr chooser_;
  ClipPtr board_;
  bool automatic_ = false;
  std::vector<GameServicesDatabase::Profile> accounts_;  ///< Those the chooser offers.
  std::size_t offered_ = 0;                              ///< Past the last: a new account.
  std::int64_t signedIn_ = 0;  ///< The profile this install is signed in with; 0 for none.
  std::int64_t lastUsed_ = 0;  ///< The profile that the chooser offers first.
  bool declined_ = false;      ///< An automatic sign-in was cancelled: later ones fail quietly.
  int conflicts_ = 0;
  std::map<std::string, std::int64_t>
      known_;  ///< The revision of each saved game as this install last saw it.
  std::map<std::string, std::int64_t> conflicted_;  ///< The revision that each open conflict found there.
};

}  // namespace nimbo
