/*
 * Runs SQL on one SQLite file and returns the rows as integers, byte strings and nulls. The
 * constructor opens and configures the file; Query prepares, binds, steps to the end and
 * finalizes, turning failures into DatabaseError. The handle is opened without SQLite's own mutex,
 * so two threads must not use one connection at the same time.
 */
#include "server/sqlite_connection.h"

#include <sqlite3.h>

#include <memory>

namespace Server {

namespace {

constexpr int kBusyWaitMs = 5000;

// IF NOT EXISTS lets these run at every start, but also means that editing a column here does not
// alter a table already in a file. The UNIQUE columns and the primary key of bests are what the
// store's ON CONFLICT clauses act on. The last index follows the rank order of the boards.
const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS players (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL,"
    " name_key TEXT NOT NULL UNIQUE, token_hash TEXT NOT NULL UNIQUE, created_at INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS runs (id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " player_id INTEGER NOT NULL REFERENCES players(id), fingerprint TEXT NOT NULL UNIQUE,"
    " score INTEGER NOT NULL, frames INTEGER NOT NULL, seed TEXT NOT NULL, challenge_day TEXT NOT NULL,"
    " submitted_at INTEGER NOT NULL, replay BLOB NOT NULL)",
    "CREATE INDEX IF NOT EXISTS runs_by_player ON runs (player_id)",
    "CREATE TABLE IF NOT EXISTS bests (board TEXT NOT NULL, player_id INTEGER NOT NULL REFERENCES players(id),"
    " score INTEGER NOT NULL, run_id INTEGER NOT NULL REFERENCES runs(id), PRIMARY KEY (board, player_id))",
    "CREATE INDEX IF NOT EXISTS bests_by_rank ON bests (board, score DESC, run_id)",
};

}  // namespace

SqliteConnection::SqliteConnection(const std::string& path) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &_db, flags, nullptr) != SQLITE_OK) {
    // A failed open usually still leaves a handle, which holds the message and has to be closed.
    // The text is copied first, as closing frees it, and the destructor does not run after a
    // constructor throws.
    const std::string why = _db ? sqlite3_errmsg(_db) : "out of memory";
    sqlite3_close(_db);
    _db = nullptr;
    throw DatabaseError("cannot open the SQLite file " + path + ": " + why);
  }
  sqlite3_busy_timeout(_db, kBusyWaitMs);
  Query("PRAGMA journal_mode=WAL", {});
  // SQLite keeps this setting per connection, not in the file, so each one has to turn it on for
  // the REFERENCES clauses to be enforced.
  Query("PRAGMA foreign_keys=ON", {});
  Query("PRAGMA synchronous=NORMAL", {});
}

SqliteConnection::~SqliteConnection() { sqlite3_close(_db); }

std::vector<Row> SqliteConnection::Query(const std::string& sql, const std::vector<Param>& params) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(_db, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
    throw DatabaseError(std::string("SQLite cannot prepare a statement: ") + sqlite3_errmsg(_db));
  }
  // Owns the statement from here on, so it is finalized on the throws below too.
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
  for (std::size_t i = 0; i < params.size(); ++i) {
    // SQLite numbers parameters from 1, the vector from 0.
    const int at = static_cast<int>(i + 1);
    int rc = SQLITE_OK;
    if (const int64_t* n = std::get_if<int64_t>(&params[i])) {
      rc = sqlite3_bind_int64(raw, at, *n);
    } else if (const std::string* text = std::get_if<std::string>(&params[i])) {
      rc = sqlite3_bind_text(raw, at, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    } else {
      const std::string& bytes = std::get<Blob>(params[i]).bytes;
      rc = sqlite3_bind_blob(raw, at, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) throw DatabaseError(std::string("SQLite cannot bind a parameter: ") + sqlite3_errmsg(_db));
  }
  std::vector<Row> rows;
  for (;;) {
    const int rc = sqlite3_step(raw);
    // A statement that yields no rows, such as an INSERT without RETURNING, is done at the first
    // step and gives an empty result.
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) throw DatabaseError(std::string("SQLite cannot run a statement: ") + sqlite3_errmsg(_db));
    Row row;
    const int columns = sqlite3_column_count(raw);
    for (int c = 0; c < columns; ++c) {
      switch (sqlite3_column_type(raw, c)) {
        case SQLITE_NULL:
          row.emplace_back(std::monostate{});
          break;
        case SQLITE_INTEGER:
          row.emplace_back(static_cast<int64_t>(sqlite3_column_int64(raw, c)));
          break;
        default: {
          // Text, blobs and floating-point values all end up as bytes here. The pointer is fetched
          // before the size because fetching may convert the value. An empty blob comes back as a
          // null pointer and becomes an empty string.
          const void* bytes = sqlite3_column_blob(raw, c);
          const int size = sqlite3_column_bytes(raw, c);
          row.emplace_back(std::string(static_cast<const char*>(bytes), bytes ? static_cast<std::size_t>(size) : 0));
        }
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void SqliteConnection::MakeSchema() {
  for (const char* statement : kSchema) Query(statement, {});
}

}  // namespace Server
