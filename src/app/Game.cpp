#include "app/Game.h"

#include "app/DeviceServiceParts.h"
#include "app/EconomyParts.h"
#include "app/GameServiceParts.h"
#include "app/ProgressionParts.h"
#include "app/PromotionParts.h"
#include "app/ShellParts.h"

namespace nimbo {

/// Each area builds and wires its own components, from those of the areas above it.
struct Game::Parts {
  Parts(const GameOptions& options, Device& device) : shell(options, device) {}

  ShellParts shell;
  ProgressionParts progression{shell};
  EconomyParts economy{shell, progression};
  GameServiceParts games{shell, progression, economy};
  DeviceServiceParts services{shell, progression, economy, games};
  PromotionParts promotion{shell, progression, services};
};

Game::Game(const GameOptions& options, Device& device) : parts_(std::make_unique<Parts>(options, device)) {
  parts_->shell.host.show(Screen::Splash);
}

Game::~Game() {
  // The level refers to components of every area, so it goes first.
  parts_->shell.host.removeLevel();
  parts_->shell.device.scheduler().releaseDisposed();
}

Stage& Game::stage() { return parts_->shell.stage; }

void Game::back() {
  // A provider's sheet over the game takes the key itself.
  EconomyParts& economy = parts_->economy;
  if (economy.localConsent.isShowing() || economy.houseAdverts.close()) return;
  if (parts_->games.local && parts_->games.local->closeSheet()) return;
  if (parts_->services.localPush.isShowing() || parts_->services.shareSheet.close()) return;
  parts_->shell.exitPanel.buttonPressed();
}

void Game::background() { parts_->shell.lifeCycle.deActivate(); }

void Game::foreground() { parts_->shell.lifeCycle.Activate(); }

void Game::close() {
  background();
  parts_->shell.device.quit();
}

std::string Game::screenLabel() const { return parts_->shell.host.screenLabel(); }

Level* Game::level() const { return parts_->shell.host.level(); }

Value Game::field(std::string_view key) const { return parts_->shell.save.field(key); }

void Game::observeAnalytics(std::function<void(const AnalyticsEvent&)> observer) {
  parts_->shell.analytics.sent.connect(std::move(observer));
}

HttpClient& Game::http() { return parts_->shell.http; }

}  // namespace nimbo
