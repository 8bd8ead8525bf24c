/*
 * Plays a level either by asking it for its next move or by drawing touches from a seeded
 * generator. `playUntil` closes host panels first, then has `perform` make the level's move and
 * lets 100 ms pass; two limits turn a level that is stuck or goes in circles into a `DriveError`.
 * `monkey` takes points from `randomPoint` and asks `mayTouch` before it starts a touch there. The
 * level shares its stage with the host, so a touch may land outside the level.
 */
#include "drive/LevelPlayer.h"

#include <algorithm>
#include <cstdlib>

namespace nimbo {
namespace {

constexpr Millis kBetweenMoves = 100ms;
/// The least width and height of anything that a level asks a player to touch.
constexpr double kFingerWidth = 48;
constexpr int kMaxTouches = 3000;
// At 100 ms a round this is about a minute of game time without a touch.
constexpr int kMaxIdleMoves = 600;

/// The buttons that put away what the host may show over a level.
constexpr std::string_view kHostCloseButtons[] = {
    "advert.close",      "shareSheet.close", "popupMc.continu",      "exit_panel.enter_inside",
    "rewardpanel.share", "btnClose",         "mcEarnCoins.closebtn", "askpanel.no"};

/// What leaves the level or opens one of the host's panels.
constexpr std::string_view kWaysOut[] = {"home_btn", "level_btn",  "exit_btn1", "reset_btn", "storebtn",
                                         "rate_btn", "sharebtn",   "mailwex",   "fbwex",     "instawex",
                                         "tweetwex", "watsappwex", "Levelskip", "coinT",     "video_hint",
                                         "videobtn", "mcGameCong"};

/// What opens one when coins are short.
constexpr std::string_view kPaidHelp[] = {"Bg_hint", "btn1"};
constexpr int kDearestHelp = 5;

// Looks at the clip and at everything above it, because a hit may be on a part inside a listed
// button.
template <typename Names>
bool liesIn(const Clip& clip, const Names& names) {
  return std::ranges::count(names, clip.name()) > 0 ||
         (clip.parent() != nullptr && liesIn(*clip.parent(), names));
}

}  // namespace

// `finger_` gets a copy of the member `wait_`, as the parameter is already moved from. This needs
// `wait_` to be declared before `finger_`.
LevelPlayer::LevelPlayer(Stage& stage, Level& level, std::function<void(Millis)> wait)
    : stage_(stage), level_(level), wait_(std::move(wait)), finger_(stage, wait_) {}

Playthrough LevelPlayer::solve() {
  return playUntil([this] { return level_.scene() == "cong"; });
}

Playthrough LevelPlayer::playUntil(const std::function<bool()>& done) {
  Playthrough play;
  const auto noteScene = [&] {
    if (std::ranges::count(play.scenes, level_.scene()) == 0) play.scenes.push_back(level_.scene());
  };
  // Lifts a finger that an earlier `press` may have left down.
  finger_.release();
  // The scene is noted before `done` is asked, so the last one is in the list too.
  for (int idle = 0; noteScene(), !done();) {
    if (idle > kMaxIdleMoves) throw DriveError("nothing happens any more in scene " + level_.scene());
    if (play.touches > kMaxTouches) throw DriveError("play goes round in circles in scene " + level_.scene());
    // The level is asked for a move only when no panel was closed, since a panel could cover what
    // the move touches.
    const bool touched = closeHostPanel() || perform(level_.nextMove());
    play.touches += touched ? 1 : 0;
    idle = touched ? 0 : idle + 1;
    // Noted again before the wait, or a scene that the move enters and the wait leaves would be
    // missed.
    noteScene();
    wait_(kBetweenMoves);
  }
  return play;
}

bool LevelPlayer::closeHostPanel() {
  // Takes the first button in the list's order that can be touched now. One panel goes per call;
  // the next round sees to another.
  const auto* button =
      std::ranges::find_if(kHostCloseButtons, [this](auto path) { return finger_.canTouch(path); });
  if (button == std::end(kHostCloseButtons)) return false;
  finger_.tap(*button);
  return true;
}

void LevelPlayer::expectFingerSized(const std::string& path) const {
  const Clip* clip = findOnStage(stage_, path);
  if (clip == nullptr) return;  // The finger says what is wrong with it.
  const Rect bounds = clip->bounds();
  // Both sides count: 48 by 48 passes, 60 by 40 does not.
  if (bounds.width < kFingerWidth || bounds.height < kFingerWidth) {
    throw DriveError(path + " is too small for a finger");
  }
}

// False only for a wait, which `playUntil` counts as idle. The handler covers the whole body and
// puts the scene in front of each driver error.
bool LevelPlayer::perform(const Move& move) try {
  const std::string path = "gameMc." + move.path;
  if (move.kind != Move::Kind::Wait) expectFingerSized(path);
  if (move.kind == Move::Kind::Drag) expectFingerSized("gameMc." + move.onto);
  switch (move.kind) {
    case Move::Kind::Wait:
      return false;
    case Move::Kind::Tap:
      finger_.tap(path);
      break;
    case Move::Kind::Drag:
      finger_.drag(path, "gameMc." + move.onto);
      break;
    case Move::Kind::Hold:
      finger_.press(path);
      // Without this pause the press and the release would fall on the same moment of game time.
      wait_(kBetweenMoves);
      finger_.release();
      break;
  }
  return true;
} catch (const DriveError& error) {
  throw DriveError("in scene " + level_.scene() + ": " + error.what());
}

Point LevelPlayer::randomPoint(std::mt19937& random) const {
  // Mostly aim at something: evenly spread touches would seldom get anywhere.
  const std::vector<const Clip*> named = touchableNamed(*level_.root());
  // Three times in four it aims at a named clip, with up to 20 draws. Otherwise, or when none of
  // them fits, the point below is not checked, so the caller has to ask `mayTouch`.
  for (int tries = random() % 4 != 0 && !named.empty() ? 20 : 0; tries > 0; --tries) {
    const auto point = stage_.touchPoint(*named[random() % named.size()]);
    if (point && mayTouch(*point)) return *point;
  }
  return {static_cast<double>(random() % kStageWidth), static_cast<double>(random() % kStageHeight)};
}

bool LevelPlayer::mayTouch(Point point) const {
  const Clip* hit = stage_.hitTest(point);
  if (hit == nullptr) return true;
  // A hit outside the level's root belongs to the host.
  if (!level_.root()->contains(*hit) || liesIn(*hit, kWaysOut)) return false;
  // `atoi` gives 0 for text that is no number, which counts as being short of coins. With 4 coins
  // the paid help is refused, with 5 it is allowed.
  const int coins = std::atoi(level_.root()->at("coinT.txtCoins").text().c_str());
  return coins >= kDearestHelp || !liesIn(*hit, kPaidHelp);
}

void LevelPlayer::monkey(unsigned seed, unsigned count) {
  // The sequence of `mt19937` is fixed by the standard, and plain remainders are used instead of
  // the library's distributions, whose results may differ between libraries.
  std::mt19937 random(seed);
  for (unsigned done = 0; done < count; ++done) {
    // 0 and 1 wait, 2 and 3 drag, 4 to 9 tap. A starting point that may not be touched turns the
    // turn into a wait.
    const unsigned choice = random() % 10;
    const Point from = randomPoint(random);
    if (choice < 2 || !mayTouch(from)) {
      wait_(Millis(random() % 700));
    } else if (choice < 4) {
      finger_.dragBetween(from, randomPoint(random));
    } else {
      finger_.tapAt(from);
      // At least 1 ms, so the clock moves on after each tap.
      wait_(Millis(1 + random() % 60));
    }
  }
}

}  // namespace nimbo
