/*
 * Keeps player profiles, best scores and saved games in one SQLite file. Each public method makes
 * a local Connection, whose constructor opens the file, takes the write lock and creates missing
 * tables; the method then passes its SQL and values to run, copies the rows out and commits.
 * Leaving without a commit, by an exception or an early return, rolls the work back. The database
 * object holds only the path, so calls share nothing but the file, and the revision of a saved
 * game is what lets write notice that another device was there first.
 */
#include "services/providers/GameServicesDatabase.h"

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <variant>

namespace nimbo {
namespace {

// The composite keys are what the ON CONFLICT clauses below name as their targets, so the two must
// change together. `profiles.id` is an alias of SQLite's rowid, which is why lastId returns a new
// profile's id. A game made by create starts at revision 0, one first made by write at 1.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS profiles(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);"
    "CREATE TABLE IF NOT EXISTS scores(board TEXT NOT NULL, profile INTEGER NOT NULL, score REAL NOT NULL,"
    " PRIMARY KEY(board, profile));"
    "CREATE TABLE IF NOT EXISTS saved_games(profile INTEGER NOT NULL, name TEXT NOT NULL,"
    " description TEXT NOT NULL DEFAULT '', content BLOB NOT NULL DEFAULT x'', modified INTEGER NOT NULL,"
    " revision INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(profile, name));";

using Bound = std::variant<std::int64_t, double, std::string>;

}  // namespace

/// One open file with one transaction; the transaction is rolled back unless `commit` is reached.
class GameServicesDatabase::Connection {
 public:
  explicit Connection(const std::filesystem::path& file) {
    sqlite3* opened = nullptr;
    const int result =
        sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Held at once: a file that fails to open still has a handle to close, and when a later step fails
    // the throw skips the destructor.
    db_.reset(opened);
    if (result != SQLITE_OK) fail();
    sqlite3_extended_result_codes(db(), 1);
    // IMMEDIATE takes the write lock before anything is read, so no other writer can slip in
    // between a method's read and the write that depends on it. No busy timeout is set, so a lock
    // held elsewhere makes this throw rather than wait.
    exec("BEGIN IMMEDIATE");
    exec(kSchema);
  }
  ~Connection() {
    // Calls SQLite directly because exec can throw, and an exception leaving a destructor ends the
    // program. The handle is still open here, as members are destroyed after this body.
    if (!committed_) sqlite3_exec(db(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void commit() {
    exec("COMMIT");
    // Set only once COMMIT has succeeded; a failed one still leads to the rollback.
    committed_ = true;
  }

  /// Runs one statement with its parameters bound, calling `row` for each row of its result.
  void run(const char* sql, const std::vector<Bound>& parameters,
           const std::function<void(sqlite3_stmt*)>& row = {}) {
    sqlite3_stmt* statement = nullptr;
    // Only the first statement of `sql` would be compiled here, so the schema with its several
    // statements goes through exec instead.
    if (sqlite3_prepare_v2(db(), sql, -1, &statement, nullptr) != SQLITE_OK) fail();
    int index = 1;
    for (const Bound& parameter : parameters) {
      if (const auto* number = std::get_if<std::int64_t>(&parameter)) {
        sqlite3_bind_int64(statement, index, *number);
      } else if (const auto* real = std::get_if<double>(&parameter)) {
        sqlite3_bind_double(statement, index, *real);
      } else {
        const auto& text = std::get<std::string>(parameter);
        // Strings are stored as blobs, even in TEXT columns, so zero bytes in them survive. SQLite
        // never treats a blob as equal to text, so a new query must bind its names through run
        // too, not write them as literals. An empty string becomes a zero-length blob, not NULL,
        // and passes the NOT NULL columns.
        sqlite3_bind_blob(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      }
      ++index;
    }
    int step = 0;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
      if (row) row(statement);
    }
    // Finalized before the check, since fail throws and would leave the statement open, and
    // sqlite3_close refuses a handle that still has one.
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE) fail();
  }

  std::int64_t lastId() const { return sqlite3_last_insert_rowid(db()); }

 private:
  sqlite3* db() const { return db_.get(); }
  void exec(const char* sql) {
    if (sqlite3_exec(db(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail();
  }
  [[noreturn]] void fail() const {
    throw DatabaseError(db_ ? sqlite3_errmsg(db()) : "the game services file cannot be opened");
  }

  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db_{nullptr, sqlite3_close};
  bool committed_ = false;
};

namespace {

// Copies the bytes, because SQLite's pointer is good only until the next step. It is null for a
// zero-length blob as well as for NULL, and both come out as an empty string.
std::string text(sqlite3_stmt* statement, int column) {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
  return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : "";
}

SavedGame savedGameOf(sqlite3_stmt* row) {
  return {.name = text(row, 0),
          .description = text(row, 1),
          .content = text(row, 2),
          .modified = sqlite3_column_int64(row, 3),
          .revision = sqlite3_column_int64(row, 4)};
}

// Ends inside the WHERE clause so that callers can append a further condition or an order; the
// profile is therefore the first parameter. The column order is the one that savedGameOf reads by
// number.
constexpr const char* kSelectGame =
    "SELECT name, description, content, modified, revision FROM saved_games WHERE profile = ?";

}  // namespace

std::vector<GameServicesDatabase::Profile> GameServicesDatabase::profiles() const {
  Connection db(file_);
  std::vector<Profile> found;
  db.run("SELECT id, name FROM profiles ORDER BY id", {}, [&](sqlite3_stmt* row) {
    found.push_back({sqlite3_column_int64(row, 0), text(row, 1)});
  });
  // Committed even after a mere read: otherwise the tables that the constructor made in a new file
  // would be rolled back.
  db.commit();
  return found;
}

GameServicesDatabase::Profile GameServicesDatabase::createProfile() const {
  Connection db(file_);
  std::int64_t count = 0;
  db.run("SELECT COUNT(*) FROM profiles", {},
         [&](sqlite3_stmt* row) { count = sqlite3_column_int64(row, 0); });
  // Counting gives a free name only while no profile is deleted: two rows lead to "Vale-3", and if
  // that name were already taken the UNIQUE column would make the insert throw.
  Profile made{.name = "Vale-" + std::to_string(count + 1)};
  db.run("INSERT INTO profiles(name) VALUES(?)", {made.name});
  made.id = db.lastId();
  db.commit();
  return made;
}

void GameServicesDatabase::submit(const std::string& board, std::int64_t profile, double score) const {
  Connection db(file_);
  db.run(
      "INSERT INTO scores(board, profile, score) VALUES(?, ?, ?)"
      " ON CONFLICT(board, profile) DO UPDATE SET score = MAX(score, excluded.score)",
      {board, profile, score});
  db.commit();
}

std::vector<GameServicesDatabase::Score> GameServicesDatabase::leaderboard(const std::string& board,
                                                                           int count) const {
  Connection db(file_);
  std::vector<Score> found;
  db.run(
      "SELECT profiles.name, scores.score FROM scores JOIN profiles ON profiles.id = scores.profile"
      " WHERE scores.board = ? ORDER BY scores.score DESC, profiles.id LIMIT ?",
      {board, std::int64_t{count}}, [&](sqlite3_stmt* row) {
        found.push_back({text(row, 0), sqlite3_column_double(row, 1)});
      });
  db.commit();
  return found;
}

std::vector<SavedGame> GameServicesDatabase::savedGames(std::int64_t profile) const {
  Connection db(file_);
  std::vector<SavedGame> found;
  db.run((std::string(kSelectGame) + " ORDER BY rowid").c_str(), {profile},
         [&](sqlite3_stmt* row) { found.push_back(savedGameOf(row)); });
  db.commit();
  return found;
}

std::optional<SavedGame> GameServicesDatabase::savedGame(std::int64_t profile,
                                                         const std::string& name) const {
  Connection db(file_);
  std::optional<SavedGame> found;
  db.run((std::string(kSelectGame) + " AND name = ?").c_str(), {profile, name},
         [&](sqlite3_stmt* row) { found = savedGameOf(row); });
  db.commit();
  return found;
}

SavedGame GameServicesDatabase::create(std::int64_t profile, const std::string& name,
                                       std::int64_t now) const {
  Connection db(file_);
  // An existing game keeps its content, time and revision, as the insert is then ignored; the
  // select below returns whichever row is there.
  db.run("INSERT OR IGNORE INTO saved_games(profile, name, modified) VALUES(?, ?, ?)", {profile, name, now});
  SavedGame made;
  db.run((std::string(kSelectGame) + " AND name = ?").c_str(), {profile, name},
         [&](sqlite3_stmt* row) { made = savedGameOf(row); });
  db.commit();
  return made;
}

std::optional<SavedGame> GameServicesDatabase::write(std::int64_t profile, const SavedGame& game,
                                                     std::int64_t now) const {
  Connection db(file_);
  std::optional<SavedGame> there;
  db.run((std::string(kSelectGame) + " AND name = ?").c_str(), {profile, game.name},
         [&](sqlite3_stmt* row) { there = savedGameOf(row); });
  // Two devices read revision 0; the first one's write makes it 1, and the second, still holding
  // 0, gets the first one's version back. When no row exists, the caller's revision is not looked
  // at. An update does not touch the caller's `game`, so it needs the raised revision before it is
  // written again.
  if (there && there->revision != game.revision) return there;
  db.run(
      "INSERT INTO saved_games(profile, name, description, content, modified, revision) VALUES(?, ?, ?, ?, "
      "?, 1)"
      " ON CONFLICT(profile, name) DO UPDATE SET description = excluded.description,"
      " content = excluded.content, modified = excluded.modified, revision = revision + 1",
      {profile, game.name, game.description, game.content, now});
  db.commit();
  return std::nullopt;
}

}  // namespace nimbo
