#pragma once

namespace nimbo {

/// The state that the host, the loaded level and the in-level panels share. The game has one, and
/// hands it to every level.
class CommonCode {
 public:
  /// While true the play timer does not count.
  bool pausevar = false;

  void Menupausegame() { pausevar = true; }
  void funpausegame() { pausevar = false; }
};

}  // namespace nimbo
