#pragma once

#include <memory>

#include "app/EconomyParts.h"
#include "services/games/CloudSave.h"
#include "services/providers/LocalGameServices.h"

namespace nimbo {

/// Sign-in, the leaderboard and the cloud copy of the save.
struct GameServiceParts {
  GameServiceParts(ShellParts& shell, ProgressionParts& progression, EconomyParts& economy);

  /// Null when the device does not support game services.
  std::unique_ptr<LocalGameServices> local;
  GameSignIn signIn;
  CloudSave cloud;
};

}  // namespace nimbo
