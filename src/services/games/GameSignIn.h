#pragma once

#include "services/games/GameService.h"
#include "shell/HostRoot.h"
#include "shell/Sounds.h"
#include "shell/save/MainSave.h"

namespace nimbo {

/// Signing in to the game service, the toast `RS_POP`, the sign-in prompt `loginpopup`, the leaderboard
/// score and the leaderboard button. Without a game service (`service` null) every entry does nothing.
class GameSignIn {
 public:
  GameSignIn(HostRoot& host, MainSave& save, GameService* service, std::string leaderboard);

  bool isConnectedToGames() const { return isConnectedToGames_; }
  bool isSignInFailed() const { return isSignInFailed_; }
  bool isSignedIn() const { return service_ && service_->isSignedIn(); }

  /// The sign-in state changed; the argument is whether the player is signed in now.
  Signal<bool> signedInChanged;
  /// The once-per-install cloud check is due: `isAutoCheck` is to be set and the network probed.
  Signal<> cloudCheckDue;
  /// The cloud check has been started before on this install: `isAutoCheck` is to be cleared.
  Signal<> cloudCheckDone;

  /// The start-up check at "ganalytics".
  void CheckPlayGamesServices();
  /// The sign-in that the player asks for.
  void signIn();
  void signout();
  /// The settings switch: a signed-in player is signed out, else the prompt is shown.
  void SwitchBetweenAccounts();
  /// The title's leaderboard button, which has clicked already.
  void showLeaderBoard();
  /// Sends the number of completed levels, when signed in.
  void submitScore();
  /// Makes the sign-in prompt visible in the current language.
  void showLoginPrompt();
  /// The toast, sliding in to `y` and away again.
  void ShowNotiPop(double y = kNoticeY);

  static constexpr double kNoticeY = 200;

 private:
  void initialisedHandler();
  void signInSuccessHandler();
  void gameServices_signOutSuccessHandler();

  HostRoot& host_;
  MainSave& save_;
  GameService* service_;
  std::string Lead_ID;  ///< The leaderboard of completed levels.
  Scope scope_;
  Scope toastScope_;
  bool isConnectedToGames_ = false;
  bool isSignInFailed_ = false;
  bool initialised_ = false;
  bool signingOut_ = false;
  bool promptWired_ = false;
  std::uint32_t startsBefore_ = 0;  ///< `SessionNumber` as the file had it, before this start counted.
};

}  // namespace nimbo
