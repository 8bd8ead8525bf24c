/*
 * Builds the map on each entry and turns a tap on a level into an "open" or a "locked" signal.
 * `chapter_` selects the strip, and the strip's x position is the only record of the page shown:
 * arrows and page turns are worked out from it. A level button's frame likewise holds its state
 * and is read back on a tap. Handlers belong to the screen's scope, and `showChapter` is the
 * common path for a chosen chapter, a return from a level and a finished slide.
 */
#include "progression/map/LevelMap.h"

#include <cmath>
#include <utility>

#include "progression/Chapter.h"

namespace nimbo {
namespace {

constexpr int kMapFrame = 3;
constexpr int kOpenChapterFrame = 2;
// The values are frame numbers of a level button, so their order follows the clip.
enum LevelFrame { kLocked = 1, kOpen, kCompleted };

constexpr std::array kStripNames = {"lpan", "lpan2", "lpan3"};
constexpr double kFirstPageX = -82;
constexpr double kPageWidth = 772;
// The tenth level of a chapter is still on page 0, as (10 - 1) / 10 is 0; the eleventh opens page
// 1.
constexpr int kLevelsPerPage = 10;
constexpr Millis kSlide = 500ms;
constexpr int kCompletionsBeforeNews = 3;

/// Pages count from 0 in each chapter.
int pageOf(int level) { return (numberInChapter(level) - 1) / kLevelsPerPage; }
// Page 0 lies at -82, page 1 at -854 and page 2 at -1626.
double positionOf(int page) { return kFirstPageX - page * kPageWidth; }
// The inverse of `positionOf`: at -854, (-82 + 854) / 772 gives 1. Rounding absorbs small errors
// in the position.
int pageShown(const Clip& strip) {
  return static_cast<int>(std::lround((kFirstPageX - strip.x()) / kPageWidth));
}

}  // namespace

LevelMap::LevelMap(HostRoot& host, MainSave& save, Sounds& sounds, Wallet& wallet)
    : host_(host), save_(save), sounds_(sounds), wallet_(wallet) {
  host_.entered(Screen::GameSelection).connect([this] { enter(); });
  wallet_.changed.connect([this] {
    // The wallet can change on any screen, but these clips are to be touched only while the map is
    // shown.
    if (host_.screen() == Screen::GameSelection) showBalances();
  });
}

void LevelMap::openAt(int level) {
  if (chapterOf(level) + 1 < kChapters.size()) returningFrom_ = level;
}

void LevelMap::enter() {
  if (save_.random_reward()) {
    // In such a save every level is open, since `showLevelButton` reads this list. Adding once
    // makes the repetition on each entry harmless.
    for (int level = 1; level <= kLevelCount; ++level) save_.arrWaitingRemove.addOnce(level);
    save_.random_reward.store();
  }
  save_.completedLevels.setUnstored(0);

  host_.at("TGame1").gotoAndStop(kMapFrame);
  host_.at("TGame1.keyT").setVisible(!save_.random_reward());
  showBalances();
  host_.makePanel("levels_panel_mc", "levelmc", "gallery_items2");
  const bool hasNews = save_.LearderValue() >= kCompletionsBeforeNews;
  at("news").setVisible(hasNews);
  at("exm").setVisible(hasNews && newGamelaunch_ && !save_.get_now());
  wireButtons();

  // Taken out as it is read, so the jump happens once; without a level the chooser stays in front.
  if (const auto level = std::exchange(returningFrom_, std::nullopt)) {
    // The strip moves before `showChapter`, which derives the arrows from its position.
    at(kStripNames.at(chapterOf(*level))).setX(positionOf(pageOf(*level)));
    showChapter(chapterOf(*level));
  }
}

void LevelMap::wireButtons() {
  Scope& scope = host_.screenScope();
  scope.on(host_.at("TGame1.coinT"), Touch::Tap, [this] { coinsWanted(); });
  scope.on(host_.at("TGame1.keyT"), Touch::Tap, [this] { keysWanted(); });
  scope.on(at("share"), Touch::Press, [this] { share_btnFun(); });
  scope.on(at("news"), Touch::Press, [this] { newsclicked(); });
  scope.on(at("contactbtn"), Touch::Tap, [this] { ContactFun2(); });
  scope.on(at("nxt"), Touch::Tap, [this] { turnPage(1); });
  scope.on(at("pre"), Touch::Tap, [this] { turnPage(-1); });

  const auto onClick = [&](const std::string& path, Action action) {
    scope.on(at(path), Touch::Tap, [this, action = std::move(action)] {
      sounds_.btnSoundFun();
      action();
    });
  };
  onClick("Homebtn", [this] { at("chapterpanel").show(); });
  onClick("chapterpanel.Homebtn", [this] { host_.show(Screen::Title); });
  onClick("chapterpanel.closebtn", [this] { host_.show(Screen::Title); });
  for (std::size_t chapter = 0; chapter < kChapters.size(); ++chapter) {
    const std::string button = "ch" + std::to_string(chapter + 1);
    at(button).gotoAndStop(kOpenChapterFrame);
    onClick(button, [this, chapter] { showChapter(chapter); });
  }
}

Clip& LevelMap::strip() const { return at(kStripNames.at(chapter_)); }

void LevelMap::showBalances() {
  host_.at("TGame1.coinT.cointxt").setText(wallet_.totalCoins());
  host_.at("TGame1.keyT.keytxt").setText(wallet_.NewTotalKeyCount());
}

void LevelMap::showChapter(std::size_t chapter) {
  // `strip()` depends on `chapter_`, so the old strip has to be hidden before the index changes.
  strip().hide();
  chapter_ = chapter;
  strip().show();
  at("chapterpanel").hide();
  at("chapterName").gotoAndStop(static_cast<int>(chapter) + 1);
  showArrows();

  const auto [first, last] = kChapters.at(chapter);
  // The first level of a chapter is open without keys.
  save_.arrWaitingRemove.addOnce(first);
  const Clip& buttons = strip();
  for (int level = first; level <= last; ++level)
    showLevelButton(buttons.at("a" + std::to_string(level)), level);
}

void LevelMap::showLevelButton(Clip& button, int level) {
  // Completion is tested first, so a completed level keeps its stars even when it is also in the
  // list of open ones.
  if (save_.levelarr.contains(level)) {
    button.gotoAndStop(kCompleted);
    button.at("stars").gotoAndStop(save_.StarArray[level].toInt());
  } else {
    button.gotoAndStop(save_.arrWaitingRemove.contains(level) ? kOpen : kLocked);
  }
  host_.screenScope().on(button, Touch::Tap, [this, &button, level] { onSlideChange(button, level); });
}

void LevelMap::showArrows() {
  const int page = pageShown(strip());
  at("pre").setVisible(page > 0);
  // A chapter of 25 levels ends on page (25 - 1) / 10 = 2, where this arrow disappears.
  at("nxt").setVisible(page < pageOf(kChapters.at(chapter_).last));
}

void LevelMap::turnPage(int step) {
  sounds_.Playsound1("levelslide");
  // No touches during the slide: a second turn would compute its page from a strip halfway between
  // two.
  host_.at("TGame1").setTouchable(false);
  host_.screenScope().tween(strip(), kSlide, {.x = positionOf(pageShown(strip()) + step)}, [this] {
    host_.at("TGame1").setTouchable(true);
    showChapter(chapter_);
  });
}

void LevelMap::onSlideChange(const Clip& button, int level) {
  // Level and save are settled before the signal, because listeners such as the locked-level panel
  // read `ssst`. Open and completed buttons both count as open.
  save_.ssst.set(level);
  save_.arrcurrentLevel.set({"", level});
  save_.MainStorage();
  (button.frame() == kLocked ? lockedLevelChosen : openLevelChosen)();
}

}  // namespace nimbo
