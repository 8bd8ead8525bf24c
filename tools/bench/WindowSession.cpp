#include "bench/WindowSession.h"

#include <optional>
#include <thread>
#include <utility>

#include "bench/PlayerFolder.h"
#include "bench/Window.h"
#include "drive/Driver.h"
#include "level/LevelContract.h"

namespace nimbo::bench {
namespace {

constexpr int kLaunches = 5;
constexpr auto kRestTime = 10s;
/// Lets what a screen sets going when it is entered come to rest before the rest is measured.
constexpr auto kSettle = 3s;
constexpr int kSlides = 6;
constexpr auto kSlideTime = 700ms;
constexpr int kDrags = 3;
constexpr int kDragSteps = 30;
constexpr int kMostMoves = 150;
constexpr Millis kBetweenMoves = 400ms;
constexpr int kLevel = 2;
/// The slots of the item strip, below the scene clip.
constexpr std::string_view kItemStrip = "mcContainer.";
const std::string kLevelButton = "levelpanel.a" + std::to_string(kLevel);

std::string sceneOf(const Driver& beside) { return beside.scene().value_or("-"); }

/// Waits until the window shows what the driver beside it shows.
void inStep(const WindowedGame& window, const Driver& beside) {
  const std::string screen = beside.screen();
  const std::string scene = sceneOf(beside);
  window.waitFor(
      [&](const Picture&) {
        const std::vector<Picture> shown = window.pictures();
        return !shown.empty() && shown.back().screen == screen && shown.back().scene == scene;
      },
      15s, "screen " + screen + ", scene " + scene);
}

/// A tap on the same point of both, and a pause until both have shown what follows.
void tapBoth(WindowedGame& window, Driver& beside, const std::string& path) {
  window.click(beside.finger().pointOn(path));
  beside.tap(path);
  beside.wait(kBetweenMoves);
  std::this_thread::sleep_for(kBetweenMoves);
  inStep(window, beside);
}

/// Of the pictures that the process woke for in a span of time, the time each took.
std::vector<double> framesBetween(const WindowedGame& window, Clock::time_point from, Clock::time_point to) {
  std::vector<double> frames;
  for (const Picture& picture : window.pictures()) {
    if (picture.woken() >= from && picture.woken() <= to) frames.push_back(millisecondsOf(picture.took));
  }
  return frames;
}

void noteLaunch(const WindowedGame& window, WindowFigures& figures) {
  const auto any = [](const Picture&) { return true; };
  const auto title = [](const Picture& picture) { return picture.screen == "Title"; };
  figures.firstPicture.push_back(
      millisecondsOf(window.waitFor(any, 30s, "a picture").up - window.launched()));
  figures.title.push_back(millisecondsOf(window.waitFor(title, 30s, "the title").up - window.launched()));
}

void rest(const WindowedGame& window, const std::string& where, WindowFigures& figures) {
  std::this_thread::sleep_for(kSettle);
  const std::size_t shown = window.pictures().size();
  const auto used = processorTime(window.process());
  const Clock::time_point start = Clock::now();
  std::this_thread::sleep_for(kRestTime);
  const double share = (processorTime(window.process()) - used) / (Clock::now() - start);
  figures.rests.push_back({where, 100 * share, static_cast<int>(window.pictures().size() - shown)});
}

void slidePages(WindowedGame& window, Driver& beside, WindowFigures& figures) {
  for (int slide = 0; slide < kSlides; ++slide) {
    const Clock::time_point start = Clock::now();
    tapBoth(window, beside, slide % 2 == 0 ? "levelpanel.nxt" : "levelpanel.pre");
    beside.wait(kSlideTime);
    std::this_thread::sleep_for(kSlideTime);
    std::ranges::copy(framesBetween(window, start, start + kSlideTime),
                      std::back_inserter(figures.slideFrames));
  }
}

/// A drag from `from` to `onto` in both, whose frames are noted.
void dragBoth(WindowedGame& window, Driver& beside, const std::string& from, const std::string& onto,
              WindowFigures& figures) {
  const Clock::time_point start = Clock::now();
  window.drag(beside.finger().pointOn(from), beside.finger().dropPointOn(onto), kDragSteps);
  std::ranges::copy(framesBetween(window, start, Clock::now()), std::back_inserter(figures.dragFrames));
  beside.drag(from, onto);
}

/// Makes the level's own next moves in both, resting in the first room. An item that is selected and then
/// used by a tap is dragged onto its target instead, as players may do, until a few drags are timed.
void playLevel(WindowedGame& window, Driver& beside, WindowFigures& figures) {
  bool rested = false;
  int drags = 0;
  std::optional<std::string> selected;
  for (int moves = 0; moves < kMostMoves && drags < kDrags && sceneOf(beside) != "cong"; ++moves) {
    if (!rested && sceneOf(beside).starts_with("main")) {
      rest(window, "a room of level " + std::to_string(kLevel), figures);
      rested = true;
    }
    const Move move = beside.game().level()->nextMove();
    const std::string path = "gameMc." + move.path;
    switch (move.kind) {
      case Move::Kind::Wait:
        beside.wait(kBetweenMoves);
        std::this_thread::sleep_for(kBetweenMoves);
        continue;
      case Move::Kind::Tap:
        if (selected && !move.path.starts_with(kItemStrip)) {
          dragBoth(window, beside, *std::exchange(selected, std::nullopt), path, figures);
          ++drags;
          break;
        }
        selected = move.path.starts_with(kItemStrip) ? std::optional(path) : std::nullopt;
        tapBoth(window, beside, path);
        continue;
      case Move::Kind::Hold:
        window.hold(beside.finger().pointOn(path));
        beside.press(path);
        beside.wait(100ms);
        beside.release();
        break;
      case Move::Kind::Drag:
        dragBoth(window, beside, path, "gameMc." + move.onto, figures);
        ++drags;
        break;
    }
    beside.wait(kBetweenMoves);
    std::this_thread::sleep_for(kBetweenMoves);
    inStep(window, beside);
  }
}

/// The first picture of each new scene of a level, after the first of all.
void noteSceneChanges(const WindowedGame& window, WindowFigures& figures) {
  std::string scene = "-";
  for (const Picture& picture : window.pictures()) {
    if (picture.scene != scene && scene != "-" && picture.scene != "-") {
      figures.sceneTaps.push_back(millisecondsOf(picture.took));
      figures.slowestSceneTap.note(figures.sceneTaps.back(), "scene " + picture.scene);
    }
    scene = picture.scene;
  }
}

/// From the title to the chapter page that holds the level's button, in both.
void toLevelButton(WindowedGame& window, Driver& beside) {
  beside.untilScreen("Title");
  tapBoth(window, beside, "Titlepanel.start_mc");
  if (!beside.shown("chapterpanel")) tapBoth(window, beside, "Homebtn");
  tapBoth(window, beside, "ch1");
}

}  // namespace

double scriptedStartUp() {
  // The splash plays from its frame 2 to its frame 80 at the stage's rate; six hops of 200 ms follow it.
  constexpr int kSplashFrames = 80 - 2;
  constexpr double kHops = 6 * 200;
  return kSplashFrames * 1000.0 / kFrameRate + kHops;
}

WindowFigures measureInWindow(const std::filesystem::path& build) {
  WindowFigures figures;
  PlayerFolder player(build);
  PlayerFolder besideFolder(build);
  {
    WindowedGame window(build, player.options);
    noteLaunch(window, figures);
    rest(window, "title", figures);
    Driver beside(besideFolder.options);
    toLevelButton(window, beside);
    rest(window, "map", figures);
    slidePages(window, beside, figures);
    tapBoth(window, beside, kLevelButton);
    beside.until([&] { return beside.scene().has_value(); }, "the level");
    inStep(window, beside);
    playLevel(window, beside, figures);
    noteSceneChanges(window, figures);
    figures.inPlay = memoryOf(window.process());
  }
  // The level is cached now; the save of the window, which it wrote as it ended, goes on in both.
  besideFolder.copyStorageFrom(player);
  {
    WindowedGame window(build, player.options);
    noteLaunch(window, figures);
    Driver beside(besideFolder.options);
    toLevelButton(window, beside);
    window.click(beside.finger().pointOn(kLevelButton));
    const Picture loading = window.waitFor(
        [](const Picture& picture) { return picture.screen == "game page"; }, 30s, "the game page");
    const Picture level =
        window.waitFor([](const Picture& picture) { return picture.scene != "-"; }, 30s, "the level");
    figures.cachedLoad = millisecondsOf(level.up - loading.woken());
  }
  while (static_cast<int>(figures.title.size()) < kLaunches) {
    const WindowedGame window(build, player.options);
    noteLaunch(window, figures);
  }
  return figures;
}

}  // namespace nimbo::bench
