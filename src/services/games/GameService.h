#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/Signal.h"

namespace nimbo {

/// A saved game of the game service: what was opened, and what is to be written back.
struct SavedGame {
  std::string name;
  std::string description;
  std::string content;        ///< UTF-8 bytes.
  std::int64_t modified = 0;  ///< Milliseconds since 1970.
  std::int64_t revision = 0;  ///< The version that was read; writing over a later one is a conflict.
};

/// Two versions of one saved game that were written apart from each other.
struct SaveConflict {
  std::string id;
  SavedGame first;
  SavedGame second;
};

enum class OpenFailure : std::uint8_t { Failed, NotFound, Error };
enum class SaveOutcome : std::uint8_t { Saved, Error, Conflict };

/// The game service: the player's account, a leaderboard and saved games. Every answer comes later,
/// as an event between frames, never from inside the call that asked.
class GameService {
 public:
  using Listed = std::function<void(std::optional<std::vector<SavedGame>>)>;  ///< Nothing on an error.
  using Opened = std::function<void(std::variant<SavedGame, OpenFailure>)>;
  using Created = std::function<void(std::optional<SavedGame>)>;
  using Written =
      std::function<void(SaveOutcome, const SaveConflict&)>;  ///< The conflict only with `Conflict`.
  using Resolved = std::function<void(bool succeeded)>;

  virtual ~GameService() = default;

  virtual bool isSignedIn() const = 0;
  virtual bool offersSavedGames() const = 0;
  virtual bool offersLeaderboards() const = 0;

  /// Ends in `initialised`.
  virtual void initialise() = 0;
  /// Ends in `signInSucceeded` or `signInFailed`. An automatic sign-in is one that the player did not ask
  /// for.
  virtual void signIn(bool automatic) = 0;
  /// Ends in `signedOut`.
  virtual void signOut() = 0;
  /// Ends in `playerLoaded` or `playerFailed`.
  virtual void loadPlayer() = 0;
  virtual void submitScore(const std::string& board, double score) = 0;
  /// The service's own screen of the board; ends in `leaderboardClosed`.
  virtual void showLeaderboard(const std::string& board) = 0;

  virtual void listSavedGames(Listed answer) = 0;
  virtual void open(const std::string& name, Opened answer) = 0;
  virtual void create(const std::string& name, Created answer) = 0;
  virtual void save(const SavedGame& game, Written answer) = 0;
  virtual void resolve(const std::string& conflictId, const SavedGame& chosen, Resolved answer) = 0;

  Signal<> initialised;
  Signal<> signInSucceeded;
  Signal<> signInFailed;
  Signal<> signedOut;
  Signal<std::string> playerLoaded;  ///< The player's display name.
  Signal<> playerFailed;
  Signal<> leaderboardClosed;
};

}  // namespace nimbo
