/*
 * Turns a level's result into lasting progress and readies the completion panel. `shared_object`
 * runs the sequence: stars, spending report, completion records, signals, the panel's buttons,
 * then the write of the main save. Stars and spending are handled while the save still shows
 * whether this is a first completion, so `recordCompleted` has to follow them. `countPaidHint`
 * feeds the spending counters, which a first completion reports and clears.
 */
#include "progression/levels/Completion.h"

#include <algorithm>

#include "progression/Chapter.h"

namespace nimbo {
namespace {

constexpr int kCompletionsForPromotion = 3;
constexpr Millis kAutoSaveDelay = 50ms;
constexpr Millis kProgressRewardDelay = 200ms;
constexpr std::uint32_t kPromotionCounter = 10;  ///< `fpromo2` counts from 1 to this, round and round.

void addToEntry(SavedList& list, int level, int amount) {
  list.put(level, static_cast<double>(list[level].toInt()) + amount);
}

}  // namespace

Completion::Completion(HostRoot& host, MainSave& save, Sounds& sounds, LevelFlow& flow,
                       LinkConfirm& linkConfirm, Device& device, const Settings::Links& links,
                       const AnalyticsEvents& analytics)
    : host_(host),
      save_(save),
      sounds_(sounds),
      flow_(flow),
      linkConfirm_(linkConfirm),
      device_(device),
      links_(links),
      analytics_(analytics),
      scope_(host.stage()) {}

void Completion::shared_object(int level, const LevelResult& result) {
  recordStars(level, result.starCount);
  if (!save_.isCompleted(level)) reportSpending(level);
  recordCompleted(level);
  completed(level);
  // A replay does not change the count, so this can fire again for a level replayed while three
  // are completed.
  if (save_.LearderValue() == kCompletionsForPromotion && !save_.remindLater()) newgamepromotionHandler();
  analytics_.logLevelEndEvent(level);
  // Wired before the write below, because showing the banner moves `fpromo1` and `fpromo2` on.
  wirePanel(*host_.level()->mcGameCong());
  save_.MainStorage();
  sounds_.Playsound1("congg_1");

  scope_.after(kAutoSaveDelay, [this] { autoSaveDue(); });
  host_.screenScope().after(kProgressRewardDelay, [this] {
    // The player may have gone on within these 200 ms, so the level is looked up again.
    if (const Level* level = host_.level(); level != nullptr && level->scene() == "cong") Progress_Reward();
  });
}

void Completion::countPaidHint(int coins) {
  addToEntry(save_.SpentCount, save_.ssst(), coins);
  addToEntry(save_.HintSpent, save_.ssst(), 1);
}

void Completion::recordStars(int level, int stars) {
  if (!save_.levelComplete()) {
    if (!save_.isCompleted(level)) save_.SstarCount.add(stars);
    // Stored one higher than earned, so no stars give 1 and three give 4. A replay overwrites the
    // entry, even with fewer.
    if (!save_.lskipvar()) save_.StarArray.put(level, stars + 1);
  }
  save_.lskipvar.set(false);
  save_.levelComplete.set(false);
}

void Completion::reportSpending(int level) {
  // Kept in a member because the saved counter is set to 0 below.
  UseCoinCount_ = save_.SpentCount[level].toInt();
  analytics_.logSpendCoinsEvent(UseCoinCount_, level);
  analytics_.logHintsSeenEvent(save_.HintSpent[level].toInt(), level);
  save_.SpentCount.put(level, 0);
  save_.HintSpent.put(level, 0);
}

void Completion::recordCompleted(int level) {
  save_.completed.put(slotKey(level), true);
  if (!save_.levelarr.contains(level)) save_.levelarr.put(level, level);
  save_.arrWaitingRemove.addOnce(level + 1);
  save_.arrcurrentLevel.removeLast();
  // With an empty slot, the next start of this level finds nothing to resume.
  save_.store(slotKey(level), makeMap());
  save_.Arr_hintUse.set({});
  save_.tcoin.set(save_.totalCoins());

  // There are three counters, so `at` throws if `kChapters` ever holds more than three entries.
  const std::array counts = {&save_.chapter1var, &save_.chapter2var, &save_.chapter3var};
  for (std::size_t i = 0; i < kChapters.size(); ++i) {
    counts.at(i)->set(save_.completedCount(kChapters.at(i).first, kChapters.at(i).last));
  }
  save_.completedLevels.set(save_.completedCount());
  save_.LearderValue.set(save_.completedCount());
}

void Completion::wirePanel(Clip& panel) {
  Scope& scope = host_.screenScope();
  scope.on(panel.at("next_btn"), Touch::Tap, [this] { flow_.mcNextagnfn(); });
  scope.on(panel.at("moreGames"), Touch::Tap, [this] { linkConfirm_.onclickmoreGames(); });
  scope.on(panel.at("newReleaseButton"), Touch::Tap, [this] {
    linkConfirm_.askFun1(links_.newRelease);
    analytics_.logNewReleaseEvent(links_.newReleaseName);
  });
  showOtherGame(panel.at("promo1"));
}

void Completion::showOtherGame(Clip& banner) {
  const auto games = static_cast<std::uint32_t>(std::max(banner.length(), 1));
  // A save from elsewhere may hold any number; the turn goes on from a frame of the banner.
  const std::uint32_t frame = (save_.fpromo1() + games - 1) % games + 1;
  // With 4 frames, a saved 2 shows frame 2 and stores 3, a saved 4 shows frame 4 and stores 1, and
  // an out-of-range 6 shows frame 2.
  banner.gotoAndStop(static_cast<int>(frame));
  save_.fpromo1.set(frame % games + 1);
  save_.fpromo2.set(save_.fpromo2() % kPromotionCounter + 1);
  host_.screenScope().on(banner.at("btn"), Touch::Press, [this, frame] {
    sounds_.btnSoundFun();
    // A frame beyond the list of links has nothing to open, so its button just makes the sound.
    if (frame <= links_.otherGames.size()) device_.openLink(links_.otherGames.at(frame - 1));
  });
}

}  // namespace nimbo
