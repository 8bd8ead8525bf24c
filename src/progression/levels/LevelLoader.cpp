/*
 * Takes the game page from its entry to the hand-over of a level. A packaged level waits for its
 * bar animation, a cached one goes straight on, and any other is downloaded first; all three
 * routes meet in `gameload`. Timers, taps and frame callbacks of one loading attempt hang on
 * `attempt_`, so `stopLoading` can drop them together before a new attempt or on the way home.
 * `waiting_` decides whether a late request to load still counts.
 */
#include "progression/levels/LevelLoader.h"

#include <iostream>

#include "progression/Chapter.h"

namespace nimbo {
namespace {

constexpr Millis kHomeButtonDelay = 1600ms;
constexpr Millis kLeavingDelay = 200ms;
constexpr int kNotFound = 404;
constexpr int kFull = 100;

/// Without a total, the bar creeps towards its end and never gets there.
int percent(std::size_t received, std::size_t total) {
  constexpr std::size_t kUsualSize = 256 << 10;
  // With a known total this is a plain percentage. Without one, 256 KiB received gives 50 and 768
  // KiB gives 75, so the quotient stays below 100.
  return static_cast<int>(received * kFull / (total > 0 ? total : received + kUsualSize));
}

}  // namespace

LevelLoader::LevelLoader(HostRoot& host, MainSave& save, Sounds& sounds, LevelFiles& files, HttpClient& http,
                         const Settings::Servers& servers, const AnalyticsEvents& analytics,
                         HandOver handOver)
    : host_(host),
      save_(save),
      sounds_(sounds),
      files_(files),
      http_(http),
      servers_(servers),
      analytics_(analytics),
      handOver_(std::move(handOver)),
      attempt_(host.stage()) {
  host_.entered(Screen::GamePage).connect([this] { enter(); });
}

void LevelLoader::enter() {
  waiting_ = true;
  // Chapters count from 0 and frames from 1.
  at("landscape").gotoAndStop(static_cast<int>(chapterOf(save_.ssst())) + 1);
  at("levelName").setArguments({std::to_string(save_.ssst())});
  host_.screenScope().after(kHomeButtonDelay, [this] { at("homebtn").show(); });
  host_.screenScope().on(at("homebtn"), Touch::Tap, [this] { homefun(); });
  if (!advertComesFirst || !advertComesFirst()) CheckFileValidate();
}

void LevelLoader::CheckFileValidate() {
  // An advert may end after the player has gone home or a level has started; the call must then
  // change nothing.
  if (!waiting_) return;
  stopLoading();
  save_.adsshow.set(true);
  const bool packaged = LevelFiles::isPackaged(save_.ssst());
  Clip& LoaderBar = at("LoaderBar");
  LoaderBar.setVisible(packaged);
  at("LoaderBar1").setVisible(!packaged);
  if (packaged) {
    // The packaged file needs no fetching, so the bar is a timed animation here and its last frame
    // triggers the load.
    attempt_.onFrame(LoaderBar, LoaderBar.length(), [this] { gameload(); });
    LoaderBar.gotoAndPlay(2);
  } else if (files_.isCached(save_.ssst())) {
    gameload();
  } else {
    DownloadFile(Server::Primary);
  }
}

void LevelLoader::stopLoading() {
  attempt_.reset();
  downloadLoader_ = {};
  showRetryOffer(false);
  at("LoaderBar").gotoAndStop(1);
  at("LoaderBar1").gotoAndStop(1);
}

void LevelLoader::DownloadFile(Server server) {
  const std::string& folder = server == Server::Primary ? servers_.levelsPrimary : servers_.levelsFallback;
  // The handler carries the server along, because `downloadEnded` treats a failure differently
  // while a fallback is left.
  downloadLoader_ = http_.get(
      folder + LevelFiles::name(save_.ssst()),
      [this, server](const HttpResult& result) { downloadEnded(server, result); },
      [this](std::size_t received, std::size_t total) {
        at("LoaderBar1").gotoAndStop(percent(received, total));
      },
      {.maxBytes = kMaxPackageBytes});
}

void LevelLoader::downloadEnded(Server server, const HttpResult& result) {
  if (!result.ok()) {
    // When the fallback fails too, the home button is the way on.
    if (server == Server::Fallback) return;
    // Only a missing file moves on to the fallback. Any other failure of the primary, such as a
    // 500 or a lost connection, offers a retry there.
    if (result.status == kNotFound) return DownloadFile(Server::Fallback);
    return offerRetry([this] { DownloadFile(Server::Primary); });
  }
  const std::string item = "Level" + std::to_string(save_.ssst());
  server == Server::Primary ? analytics_.logGameVORserver(item) : analytics_.logGameCLOUDserver(item);
  // A file that cannot be written could not be loaded either.
  if (!files_.store(save_.ssst(), result.body)) return offerRetry([this] { DownloadFile(Server::Primary); });
  gameload();
}

void LevelLoader::gameload() {
  sounds_.soundOff();
  at("LoaderBar1").gotoAndStop(kFull);
  // In an event of its own: the screen's entry, or the touch that left the last level, ends first.
  attempt_.after(0ms, [this] {
    try {
      handOver_(Package::fromFile(files_.path(save_.ssst())));
    } catch (const std::exception& error) {
      std::clog << "Level " << save_.ssst() << " cannot be loaded: " << error.what() << '\n';
      // A packaged level has nothing to fetch again, so its retry repeats the load alone.
      if (LevelFiles::isPackaged(save_.ssst())) return offerRetry([this] { gameload(); });
      // Loading the same cached bytes again could never succeed: the retry fetches a fresh copy.
      files_.DeleteFile(save_.ssst());
      return offerRetry([this] { DownloadFile(Server::Primary); });
    }
    // Cleared only after a hand-over that did not throw: after a failure the page still waits, and
    // `CheckFileValidate` can start over.
    waiting_ = false;
    host_.at("loadingScreen").hide();
  });
}

void LevelLoader::offerRetry(Action retry) {
  showRetryOffer(true);
  // The tap belongs to the attempt, so a new start or the way home withdraws the offer.
  attempt_.on(at("refresBtn"), Touch::Tap, [this, retry = std::move(retry)] {
    showRetryOffer(false);
    retry();
  });
}

void LevelLoader::showRetryOffer(bool shown) {
  for (const char* name : {"refresBtn", "weak", "txtInfo1"}) at(name).setVisible(shown);
  at("loadtxt").setVisible(!shown);
}

void LevelLoader::homefun() {
  // Taken off first, so that a second tap during the 200 ms before leaving cannot run this again.
  host_.screenScope().off(at("homebtn"), Touch::Tap);
  sounds_.btnSoundFun();
  // Must precede the delay: an advert that ends within it would otherwise start loading on a page
  // being left.
  waiting_ = false;
  stopLoading();
  files_.DeleteFile(save_.ssst());
  sounds_.mainplaysound();
  host_.screenScope().after(kLeavingDelay, [this] { host_.show(Screen::GameSelection); });
}

}  // namespace nimbo
