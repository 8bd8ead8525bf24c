/*
 * Runs sign-in as a chain of service events: entering a screen starts initialisation, whose answer
 * either finds the player signed in or asks for an automatic sign-in. Success raises the toast,
 * the state flags and then one of two cloud signals, chosen by the saved `CloudCheck1`. Sign-in
 * answers are ignored until `initialised_` is set, and a requested sign-out leads into a new
 * sign-in a moment later.
 */
#include "services/games/GameSignIn.h"

namespace nimbo {
namespace {

constexpr Millis kSlide = 500ms;
constexpr Millis kToastHold = 1800ms;
constexpr Millis kSignInAgain = 250ms;
constexpr double kAway = -200;

}  // namespace

GameSignIn::GameSignIn(HostRoot& host, MainSave& save, GameService* service, std::string leaderboard)
    : host_(host),
      save_(save),
      service_(service),
      Lead_ID(std::move(leaderboard)),
      scope_(host.stage()),
      toastScope_(host.stage()) {
  // The file is read on "declaration"; the counter is raised only on "promote", which the service's answer
  // may come before or after.
  host_.entered(Screen::Declaration).connect([this] { startsBefore_ = save_.SessionNumber(); });
  host_.entered(Screen::GameServices).connect([this] { CheckPlayGamesServices(); });
  if (!service_) return;
  service_->initialised.connect([this] { initialisedHandler(); });
  service_->signInSucceeded.connect([this] {
    if (initialised_) signInSuccessHandler();
  });
  service_->signInFailed.connect([this] {
    if (initialised_) isSignInFailed_ = true;
  });
  // `signingOut_` is set by `signout` alone, so a sign-out that was not requested there shows no
  // toast and starts no new sign-in.
  service_->signedOut.connect([this] {
    if (std::exchange(signingOut_, false)) gameServices_signOutSuccessHandler();
  });
}

void GameSignIn::CheckPlayGamesServices() {
  isConnectedToGames_ = false;
  isSignInFailed_ = false;
  if (service_) service_->initialise();
}

void GameSignIn::initialisedHandler() {
  initialised_ = true;
  if (startsBefore_ == 0) return;  // The first start: the player signs in from a button.
  if (!service_->isSignedIn()) return service_->signIn(true);
  ShowNotiPop();
  isSignInFailed_ = false;
  isConnectedToGames_ = true;
  signedInChanged(true);
  // The mark is stored before `cloudCheckDue` is raised, so a later sign-in takes the
  // `cloudCheckDone` branch even if this check finds no network.
  if (save_.CloudCheck1()) return cloudCheckDone();
  save_.CloudCheck1.set(true);
  save_.MainStorage();
  cloudCheckDue();
}

void GameSignIn::signIn() {
  if (service_ && initialised_) service_->signIn(false);
}

void GameSignIn::signInSuccessHandler() {
  ShowNotiPop();
  isSignInFailed_ = false;
  isConnectedToGames_ = true;
  submitScore();
  signedInChanged(true);
  if (host_.screen() >= Screen::Title) host_.at("loginpopup").hide();
  if (save_.CloudCheck1()) {
    cloudCheckDone();
  } else {
    save_.CloudCheck1.set(true);
    save_.MainStorage();
    cloudCheckDue();
  }
  service_->loadPlayer();
}

void GameSignIn::signout() {
  if (!service_) return;
  signingOut_ = true;
  service_->signOut();
}

// `isConnectedToGames_` stays set, since it means signed in at some moment of this run.
void GameSignIn::gameServices_signOutSuccessHandler() {
  ShowNotiPop();
  isSignInFailed_ = true;
  scope_.after(kSignInAgain, [this] { signIn(); });
  signedInChanged(false);
}

void GameSignIn::SwitchBetweenAccounts() {
  if (!service_) return;
  if (service_->isSignedIn()) return signout();
  showLoginPrompt();
}

void GameSignIn::showLeaderBoard() {
  if (!service_) return;
  if (!service_->isSignedIn()) return showLoginPrompt();
  service_->showLeaderboard(Lead_ID);
}

// The count is stored even when nobody is signed in; `NewGameCampaign` reads it for its level
// threshold.
void GameSignIn::submitScore() {
  // `completedLevels` is zeroed by the level map, so the count comes from the record of completions.
  save_.LearderValue.set(save_.completedCount());
  save_.store(save_.LearderValue.key(), std::to_string(save_.LearderValue()));
  if (service_ && service_->isSignedIn() && service_->offersLeaderboards()) {
    service_->submitScore(Lead_ID, save_.LearderValue());
  }
}

void GameSignIn::showLoginPrompt() {
  Clip& prompt = host_.at("loginpopup");
  prompt.showLanguage();
  prompt.show();
  // The listeners live in `scope_`, which is not reset here; wiring them at each showing would
  // make one tap sign in several times.
  if (std::exchange(promptWired_, true)) return;
  scope_.on(prompt.at("loginBtn"), Touch::Tap, [this] { signIn(); });
  scope_.on(prompt.at("closeBtn"), Touch::Tap, [this] { host_.at("loginpopup").hide(); });
}

void GameSignIn::ShowNotiPop(double y) {
  Clip& toast = host_.at("RS_POP");
  // Dropping the earlier toast's tweens and hold timer keeps its slide-out from pulling the new
  // toast away. A full showing takes 500 + 1800 + 500 = 2800 ms.
  toastScope_.reset();
  toastScope_.tween(toast, kSlide, {.y = y}, [this, &toast] {
    toastScope_.after(kToastHold, [this, &toast] { toastScope_.tween(toast, kSlide, {.y = kAway}); });
  });
}

}  // namespace nimbo
