/*
 * Gives a level one interface to the rest of the game, so that level code need not know the
 * components behind it. Sound, saved settings and links go straight to the shell, while coins,
 * navigation, completion and achievements go to the progression components held by reference.
 * Requests for paid help leave through the `help` signals, because the desks that answer them are
 * built later and connect themselves in EconomyParts.
 */
#pragma once

#include "app/ShellParts.h"
#include "progression/RatingPrompt.h"
#include "progression/achievements/Achievements.h"
#include "progression/levels/Completion.h"

namespace nimbo {

/// The game as a level sees it. It decides nothing: each call goes to the component that owns the matter,
/// or, where that is built after it, out through a signal.
class LevelHostAdapter final : public LevelHost {
 public:
  // Keeps references and owns nothing, so every component passed in must outlive the adapter.
  // ProgressionParts ensures this by declaring the adapter after them.
  LevelHostAdapter(ShellParts& shell, Wallet& wallet, LevelFlow& flow, Completion& completion,
                   Achievements& achievements, RatingPrompt& rating)
      : shell_(shell),
        wallet_(wallet),
        flow_(flow),
        completion_(completion),
        achievements_(achievements),
        rating_(rating) {}

  /// A level's requests for paid help. They all concern the loaded level.
  struct {
    Signal<> earnCoins;
    Signal<> store_reset;
    // Carries the callback, the hint's id and the kind of help, in the order the hint desk takes
    // them.
    Signal<const HelpCallback&, int, ComeId> deductHintPuzzleCoins;
    // Here the puzzle's id comes before the callback, the reverse of the hint signal.
    Signal<int, const HelpCallback&> deductSkipPuzzleCoins, reduceSkip;
    Signal<const HelpCallback&> reduceHint, skipThisLevel;
    Signal<> deductWalkthroughCoinsEvent, deductpuzzleskipEvent;
  } help;
  /// A level is being replayed without reloading, which is a moment for an interstitial advert.
  Signal<> replaying;

  ClipPtr getClass(std::string_view name) override { return shell_.host.getClass(name); }
  // Read from the save at each call, not stored here, so it follows the save when the current
  // level changes.
  int walkNO() const override { return shell_.save.ssst(); }
  void storeData1(MapRef save) override { shell_.blocks.storeData1(save); }

  void playEffect(std::string_view name, double volume) override { shell_.sounds.playEffect(name, volume); }
  void playMusic(std::string_view name, double volume) override { shell_.sounds.playMusic(name, volume); }
  void soundOff() override { shell_.sounds.soundOff(); }
  bool effctsound() const override { return shell_.save.effctsound(); }
  bool bgsoundon() const override { return shell_.save.bgsoundon(); }
  // Unlike the plain getters, the setters follow each change at once with `MainStorage()`.
  void setEffctsound(bool on) override { setAndWrite(shell_.save.effctsound, on); }
  void setBgsoundon(bool on) override { setAndWrite(shell_.save.bgsoundon, on); }

  bool Tutvar() const override { return shell_.save.Tutvar(); }
  // Can only turn the flag on; the level has no call here that clears it.
  void TutCompleted() override { setAndWrite(shell_.save.Tutvar, true); }

  int totalCoins() const override { return wallet_.totalCoins(); }
  /// The game has no way to earn any.
  int StarBox_Count() const override { return 0; }
  // The state is dropped. EconomyParts answers the signal by opening the shop at `Page::AsLeft`.
  void earnCoins(int /*state*/) override { help.earnCoins(); }
  bool isRecorded(HelpRecord list, const std::string& key) const override;
  // Goes into the same list that `isRecorded()` searches for `HelpRecord::SarrShownHint`, so a
  // recorded visit can be asked for there.
  void recordVisit(const std::string& key) override { shell_.save.SarrShownHint.addOnce(key); }
  /// The game has no control that turns the question off.
  bool dontshow_skipvar() const override { return false; }
  // The level number is left out, since the request concerns the loaded level. A call with level
  // 12 and hint 3 raises the signal with the callback, 3 and the kind.
  void deductHintPuzzleCoins(HelpCallback callback, int /*level*/, int hintId, ComeId kind) override {
    help.deductHintPuzzleCoins(callback, hintId, kind);
  }
  // Just the callback goes on: the desk is told neither the hint's id nor its kind.
  void reduceHint(HelpCallback callback, int /*level*/, int /*hintId*/, ComeId /*kind*/) override {
    help.reduceHint(callback);
  }
  // The callback comes last in this call, not first as for hints, and the signal keeps that order:
  // level 12 and puzzle 3 become 3 and the callback.
  void deductSkipPuzzleCoins(int /*level*/, int puzzleId, HelpCallback callback) override {
    help.deductSkipPuzzleCoins(puzzleId, callback);
  }
  void reduceSkip(int /*level*/, int puzzleId, HelpCallback callback) override {
    help.reduceSkip(puzzleId, callback);
  }
  void skipThisLevel(int /*level*/, HelpCallback callback) override { help.skipThisLevel(callback); }
  void minisuccess() override;

  bool lskipvar() const override { return shell_.save.lskipvar(); }
  bool levelComplete() const override { return shell_.save.levelComplete(); }
  void shared_object(int level, const LevelResult& result) override {
    completion_.shared_object(level, result);
  }
  void playAgainFun() override;

  void AchievementFun(int id) override { achievements_.AchievementFun(id); }
  void Achivement_Calcul(int kind) override;
  void playLevel27Animation() override { achievements_.playFlourish(); }

  void GotoTitle() override { flow_.MainMenu(); }
  // Ends in the same flow call as leaving a level through the exit panel.
  void GotoLevels() override { flow_.MainMenu1(); }
  void exitFun() override { shell_.exitPanel.exitFromGame(); }
  // Opens the shop at its coins page, whereas `earnCoins()` leaves the page as it was.
  void store_reset() override { help.store_reset(); }
  void Contact() override { shell_.contactPanels.ContactFun2(); }
  void rateusFun() override { rating_.rateusFun(); }
  void EmailWex1c() override { shell_.links.EmailWex1c(); }
  void FbWex1c() override { shell_.links.FbWex1c(); }
  void InstaWex1c() override { shell_.links.InstaWex1c(); }
  void TweetWex1c() override { shell_.links.TweetWex1c(); }
  void WatsappWex1c() override { shell_.links.WatsappWex1c(); }
  void share_btnFun() override;
  void reset_btnFun() override { flow_.reset_btnFun(); }
  void deductWalkthroughCoinsEvent() override { help.deductWalkthroughCoinsEvent(); }
  void deductpuzzleskipEvent() override { help.deductpuzzleskipEvent(); }

 private:
  // Shared by the setters above, so that none of them changes a field without the call to
  // `MainStorage()`.
  void setAndWrite(Saved<bool>& field, bool value);

  ShellParts& shell_;
  Wallet& wallet_;
  LevelFlow& flow_;
  Completion& completion_;
  Achievements& achievements_;
  RatingPrompt& rating_;
};

}  // namespace nimbo
