/*
 * Runs sign-in, leaderboards and saved games against a local database. Requests are queued through
 * answerLater(), so an answer comes only after the asking call has returned, and database errors
 * are caught inside those callbacks. Signing in leads from signIn() through the chooser to
 * closeChooser(), which sets the account that the saved game calls use. Saving rests on `known_`:
 * open(), create() and successful writes record a revision there, save() sends it along, and a
 * game handed back by the database becomes a conflict that resolve() settles by its id.
 */
#include "services/providers/LocalGameServices.h"

#include <sstream>
#include <utility>

namespace nimbo {
namespace {

constexpr std::string_view kInstallFile = "game-services";
constexpr int kBoardRows = 8;

enum ChooserFrame { kKnownAccount = 1, kNewAccount = 2 };

}  // namespace

LocalGameServices::LocalGameServices(HostRoot& host, Storage& storage, const Device& device,
                                     std::filesystem::path file)
    : host_(host),
      storage_(storage),
      device_(device),
      database_(std::move(file)),
      scope_(host.stage()),
      sheetScope_(host.stage()) {
  // A missing file reads as empty text, so the loop ends at once and the fields keep their
  // defaults: signed out, nothing last used, not declined.
  std::istringstream lines(storage_.read(kInstallFile).value_or(""));
  std::string key;
  std::int64_t value = 0;
  while (lines >> key >> value) {
    if (key == "signed") signedIn_ = value;
    if (key == "last") lastUsed_ = value;
    if (key == "declined") declined_ = value != 0;
  }
}

// The lines must stay pairs of a word and a whole number, since the constructor stops at the first
// pair it cannot read. Profile 3 signed in gives `signed 3`, `last 3`, `declined 0`.
void LocalGameServices::remember() {
  storage_.replace(kInstallFile, "signed " + std::to_string(signedIn_) + "\nlast " +
                                     std::to_string(lastUsed_) + "\ndeclined " +
                                     std::to_string(declined_ ? 1 : 0) + "\n");
}

void LocalGameServices::answerLater(Action action) { scope_.after(0ms, std::move(action)); }

void LocalGameServices::initialise() {
  answerLater([this] {
    // An account that the file no longer has, or a file that cannot be read, leaves this install signed out.
    try {
      bool known = false;
      for (const auto& profile : database_.profiles()) known = known || profile.id == signedIn_;
      // Only the field is cleared. The file keeps the old id until the next remember(), so after a
      // passing read error the next run can still find the account.
      if (!known) signedIn_ = 0;
    } catch (const DatabaseError&) {
      signedIn_ = 0;
    }
    initialised();
  });
}

void LocalGameServices::signIn(bool automatic) {
  answerLater([this, automatic] {
    if (automatic && declined_) return signInFailed();
    // Checked inside the callback, so two requests queued back to back open one chooser. The
    // second gets no answer of its own; closing the sheet answers for both.
    if (chooser_) return;
    openChooser(automatic);
  });
}

void LocalGameServices::openChooser(bool automatic) {
  try {
    // Read before the sheet is placed, so a failure leaves no chooser behind.
    accounts_ = database_.profiles();
  } catch (const DatabaseError&) {
    return signInFailed();
  }
  automatic_ = automatic;
  chooser_ = host_.stage().root().add(host_.getClass("AccountChooser"), "accountChooser").ptr();
  // The account last used on this install comes first; past the last account lies a new one.
  offered_ = 0;
  // If `lastUsed_` matches no account, the first one is offered; with an empty list, index 0
  // already means a new account.
  for (std::size_t index = 0; index < accounts_.size(); ++index) {
    if (accounts_[index].id == lastUsed_) offered_ = index;
  }
  showOffered();
  // Three accounts make four places, 0 to 3, with 3 for the new account. `next` wraps from 3 to 0.
  // `prev` adds the number of accounts, because the index is unsigned: from 2 it goes to (2 + 3) %
  // 4 = 1, and from 0 to 3.
  const auto step = [this](std::size_t by) {
    offered_ = (offered_ + by) % (accounts_.size() + 1);
    showOffered();
  };
  sheetScope_.on(chooser_->at("next"), Touch::Tap, [step] { step(1); });
  sheetScope_.on(chooser_->at("prev"), Touch::Tap, [this, step] { step(accounts_.size()); });
  sheetScope_.on(chooser_->at("confirm"), Touch::Tap, [this] { closeChooser(true); });
  sheetScope_.on(chooser_->at("cancel"), Touch::Tap, [this] { closeChooser(false); });
}

void LocalGameServices::showOffered() {
  Clip& who = chooser_->at("who");
  const bool known = offered_ < accounts_.size();
  who.gotoAndStop(known ? kKnownAccount : kNewAccount);
  if (known) who.at("account").setText(accounts_[offered_].name);
  // Without accounts the new one is the only place, so there is nothing to step to.
  for (const char* arrow : {"next", "prev"}) chooser_->at(arrow).setVisible(!accounts_.empty());
}

void LocalGameServices::closeChooser(bool confirmed) {
  sheetScope_.reset();
  std::exchange(chooser_, nullptr)->remove();
  if (!confirmed) {
    // Only cancelling an automatic request sets the flag; cancelling one the player asked for
    // leaves it as it was.
    declined_ = declined_ || automatic_;
    remember();
    return signInFailed();
  }
  try {
    // The profile is created on confirmation, so merely stepping to the new account adds nothing.
    // If this throws, both ids keep their values and the file is not rewritten.
    signedIn_ = lastUsed_ =
        offered_ < accounts_.size() ? accounts_[offered_].id : database_.createProfile().id;
  } catch (const DatabaseError&) {
    return signInFailed();
  }
  remember();
  signInSucceeded();
}

void LocalGameServices::signOut() {
  answerLater([this] {
    // `lastUsed_` stays, so the chooser offers the same account first next time.
    signedIn_ = 0;
    remember();
    signedOut();
  });
}

void LocalGameServices::loadPlayer() {
  answerLater([this] {
    try {
      for (const auto& profile : database_.profiles()) {
        if (profile.id == signedIn_) return playerLoaded(profile.name);
      }
    } catch (const DatabaseError&) {
    }
    // Reached both when no profile has the signed-in id and when the database fails.
    playerFailed();
  });
}

void LocalGameServices::submitScore(const std::string& board, double score) {
  answerLater([this, board, score] {
    // The score goes to the account signed in when this callback runs, not when the score was
    // handed in; with none it is dropped.
    if (!signedIn_) return;
    try {
      database_.submit(board, signedIn_, score);
    } catch (const DatabaseError&) {
      // A lost score is sent again with the next one.
    }
  });
}

void LocalGameServices::showLeaderboard(const std::string& board) {
  answerLater([this, board] {
    if (board_) return;
    std::vector<GameServicesDatabase::Score> scores;
    try {
      scores = database_.leaderboard(board, kBoardRows);
    } catch (const DatabaseError&) {
      // A board that cannot be read is reported as closed although no sheet appeared, so listeners
      // waiting for its end still hear of one.
      return leaderboardClosed();
    }
    board_ = host_.stage().root().add(host_.getClass("LeaderboardSheet"), "leaderboard").ptr();
    // Rows count from 1 and scores from 0, so row 1 shows scores[0]. With three scores, rows 4 to
    // 8 are hidden.
    for (int row = 1; row <= kBoardRows; ++row) {
      Clip& line = board_->at("row" + std::to_string(row));
      const bool filled = row <= static_cast<int>(scores.size());
      line.setVisible(filled);
      if (!filled) continue;
      const auto& score = scores.at(static_cast<std::size_t>(row - 1));
      line.at("rank").setText(row);
      line.at("player").setText(score.player);
      // The cast drops the fraction: 1234.9 is shown as 1234.
      line.at("score").setText(static_cast<long long>(score.score));
    }
    board_->at("empty").setVisible(scores.empty());
    sheetScope_.on(board_->at("close"), Touch::Tap, [this] { closeSheet(); });
  });
}

// The chooser is closed before a leaderboard, and as a cancel: an automatic sign-in closed this
// way is remembered as declined.
bool LocalGameServices::closeSheet() {
  if (chooser_) {
    closeChooser(false);
    return true;
  }
  if (!board_) return false;
  sheetScope_.reset();
  std::exchange(board_, nullptr)->remove();
  leaderboardClosed();
  return true;
}

void LocalGameServices::listSavedGames(Listed answer) {
  answerLater([this, answer = std::move(answer)] {
    if (!signedIn_) return answer(std::nullopt);
    try {
      answer(database_.savedGames(signedIn_));
    } catch (const DatabaseError&) {
      answer(std::nullopt);
    }
  });
}

void LocalGameServices::open(const std::string& name, Opened answer) {
  answerLater([this, name, answer = std::move(answer)] {
    if (!signedIn_) return answer(OpenFailure::Failed);
    try {
      std::optional<SavedGame> game = database_.savedGame(signedIn_, name);
      if (!game) return answer(OpenFailure::NotFound);
      // The next save() under this name sends this revision, whatever the caller's copy holds.
      known_[name] = game->revision;
      answer(*std::move(game));
    } catch (const DatabaseError&) {
      answer(OpenFailure::Error);
    }
  });
}

void LocalGameServices::create(const std::string& name, Created answer) {
  answerLater([this, name, answer = std::move(answer)] {
    if (!signedIn_) return answer(std::nullopt);
    try {
      SavedGame game = database_.create(signedIn_, name, now());
      known_[name] = game.revision;
      answer(std::move(game));
    } catch (const DatabaseError&) {
      answer(std::nullopt);
    }
  });
}

void LocalGameServices::save(const SavedGame& game, Written answer) {
  answerLater([this, game, answer = std::move(answer)] {
    if (!signedIn_) return answer(SaveOutcome::Error, {});
    SavedGame mine = game;
    // The revision carried by `game` is ignored. A name never opened or created in this run gets
    // 0, the value operator[] inserts.
    mine.revision = known_[game.name];
    mine.modified = now();
    try {
      // An empty result means the write went through; a game in it is the one found there instead.
      if (std::optional<SavedGame> there = database_.write(signedIn_, mine, mine.modified)) {
        // The counter keeps ids apart within a run: account 3, game `slot`, second conflict gives
        // `3/slot/2`.
        const std::string id =
            std::to_string(signedIn_) + "/" + game.name + "/" + std::to_string(++conflicts_);
        conflicted_[id] = there->revision;
        return answer(SaveOutcome::Conflict, {.id = id, .first = *std::move(there), .second = mine});
      }
      // Counted on here, not read back: after sending revision 4 the next save sends 5, which has
      // to match what the database then holds.
      known_[game.name] = mine.revision + 1;
      answer(SaveOutcome::Saved, {});
    } catch (const DatabaseError&) {
      answer(SaveOutcome::Error, {});
    }
  });
}

void LocalGameServices::resolve(const std::string& conflictId, const SavedGame& chosen, Resolved answer) {
  answerLater([this, conflictId, chosen, answer = std::move(answer)] {
    const auto conflict = conflicted_.find(conflictId);
    if (!signedIn_ || conflict == conflicted_.end()) return answer(false);
    SavedGame winner = chosen;
    // The chosen game is written against the revision that the conflict found, not the one it
    // carries. It is copied before the erase, which ends the iterator.
    winner.revision = conflict->second;
    // An id is good for one attempt, even if the write below fails; another save() has to report a
    // new conflict.
    conflicted_.erase(conflict);
    try {
      // Another write since the report makes this resolution fail as well; the service keeps what it has.
      if (database_.write(signedIn_, winner, chosen.modified)) return answer(false);
      known_[chosen.name] = winner.revision + 1;
      answer(true);
    } catch (const DatabaseError&) {
      answer(false);
    }
  });
}

}  // namespace nimbo
