/*
 * Runs the start of the game as a chain of screens, each handler doing its step and then showing
 * the next screen. The level blocks are read during the splash and the main save on the
 * declaration screen, so later steps work on restored fields. The preloader then adds the packages
 * to the class space one by one and ends at the title screen.
 */
#include "shell/screens/BootChain.h"

#include "shell/BuildInfo.h"

namespace nimbo {
namespace {

constexpr int kLastSplashFrame = 80;
constexpr Millis kHopTime = 200ms;

/// What the levels need; it loads beside the panels, and the title screen does not wait for it.
constexpr const char* kCommonInterface = "Nimbo_CUI";
/// `arrSwfUrl`: the panels, loaded one after another in this order.
constexpr std::array kPanelPackages{"TITLE_panel", "EARNCOIN_panel",    "ENTEREXIT_panel", "LEVELS_panel",
                                    "panels",      "ACHIEVEMENT_panel", "LANGUAGE_panel"};

}  // namespace

BootChain::BootChain(HostRoot& host, ClassSpace& classes, std::filesystem::path resources, MainSave& save,
                     LevelBlocks& blocks, Sounds& sounds, const LifeCycle& lifeCycle, PrivacyNotice& privacy)
    : host_(host),
      classes_(classes),
      resources_(std::move(resources)),
      save_(save),
      blocks_(blocks),
      sounds_(sounds),
      lifeCycle_(lifeCycle),
      privacy_(privacy),
      loads_(host.stage()) {
  host_.entered(Screen::Splash).connect([this] { playSplash(); });
  host_.entered(Screen::Declaration).connect([this] { declare(); });
  // Reached both after the notice was confirmed and directly by a player who had confirmed it
  // earlier; for the latter the flag is merely written again.
  host_.entered(Screen::AdvertSetUp).connect([this] {
    save_.ReadPrivacy.set(true);
    save_.MainStorage();
    hopTo(Screen::GameServices);
  });
  host_.entered(Screen::GameServices).connect([this] { hopTo(Screen::Network); });
  host_.entered(Screen::Network).connect([this] { hopTo(Screen::StartCounter); });
  host_.entered(Screen::StartCounter).connect([this] {
    // Counting has to follow the declaration screen, where `load` would otherwise overwrite the
    // raised number with the saved one.
    save_.SessionNumber.add(1);
    save_.MainStorage();
    hopTo(Screen::Tables);
  });
  host_.entered(Screen::Tables).connect([this] { hopTo(Screen::Preloader); });
  host_.entered(Screen::Preloader).connect([this] {
    loads_.after(1ms, [this] { load(kCommonInterface); });
    loadSwf(0);
  });
}

void BootChain::playSplash() {
  blocks_.load();
  Clip& splash = host_.at("WEX");
  host_.screenScope().onFrame(splash, kLastSplashFrame, [this] { host_.show(Screen::Declaration); });
  splash.gotoAndPlay(2);
}

void BootChain::declare() {
  save_.load();
  host_.at("VerTxt").setText("v" + std::string(kVersion));
  if (save_.ReadPrivacy()) return hopTo(Screen::AdvertSetUp);
  // The loader animation rests while the notice waits for an answer, and resumes in the callback.
  host_.at("LoaderPlay").stop();
  privacy_.showFirstRun([this] {
    host_.at("LoaderPlay").play();
    hopTo(Screen::AdvertSetUp);
  });
}

void BootChain::hopTo(Screen next) {
  // The timer belongs to the current screen's scope, unlike the package loads, which use `loads_`
  // on the stage.
  host_.screenScope().after(kHopTime, [this, next] { host_.show(next); });
}

void BootChain::loadSwf(std::size_t EFFNO) {
  // Each package gets its own timer callback, which starts the next one, so the loads are spread
  // out instead of running in one stretch. Index 6, the last of the seven, starts no further load
  // and goes on to the title.
  loads_.after(1ms, [this, EFFNO] {
    load(kPanelPackages.at(EFFNO));
    if (EFFNO + 1 < kPanelPackages.size()) return loadSwf(EFFNO + 1);
    // Paused in the background, the menu music waits for the continue button.
    if (!lifeCycle_.isPaused()) sounds_.mainplaysound();
    host_.show(Screen::Title);
    packagesLoaded();
  });
}

void BootChain::load(std::string_view package) {
  classes_.add(Package::fromFile(resources_ / (std::string(package) + ".zip")));
}

}  // namespace nimbo
