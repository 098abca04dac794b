/*
 * Sends statements to PostgreSQL through libpq and turns the binary answers into rows. After
 * connecting, everything goes through Query, the schema included: it numbers the placeholders,
 * binds the parameters, runs the statement and decodes each column by its type. Nothing here
 * locks, and libpq allows one thread at a time on a connection, so callers must take turns.
 */
#include "server/postgres_connection.h"

#include <libpq-fe.h>

#include <memory>

namespace Server {

namespace {

// The type ids of the columns the server reads (PostgreSQL's pg_type).
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23;
// Any number; the schema is made by one server at a time.
constexpr int64_t kSchemaLock = 0x7570'7368'6f74;

// Order matters: runs refers to players, and bests to both, so each table must exist before those
// that point at it.
const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS players (id BIGSERIAL PRIMARY KEY, name TEXT NOT NULL,"
    " name_key TEXT NOT NULL UNIQUE, token_hash TEXT NOT NULL UNIQUE, created_at BIGINT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS runs (id BIGSERIAL PRIMARY KEY, player_id BIGINT NOT NULL REFERENCES players(id),"
    " fingerprint TEXT NOT NULL UNIQUE, score BIGINT NOT NULL, frames BIGINT NOT NULL, seed TEXT NOT NULL,"
    " challenge_day TEXT NOT NULL, submitted_at BIGINT NOT NULL, replay BYTEA NOT NULL)",
    "CREATE INDEX IF NOT EXISTS runs_by_player ON runs (player_id)",
    "CREATE TABLE IF NOT EXISTS bests (board TEXT NOT NULL, player_id BIGINT NOT NULL REFERENCES players(id),"
    " score BIGINT NOT NULL, run_id BIGINT NOT NULL REFERENCES runs(id), PRIMARY KEY (board, player_id))",
    "CREATE INDEX IF NOT EXISTS bests_by_rank ON bests (board, score DESC, run_id)",
};

int64_t BigEndian(const char* bytes, int size) {
  uint64_t n = 0;
  // Two bytes ff fe build up to 0xfffe; the top bit of the first is set, so the ones filled in
  // above them make it -2.
  for (int i = 0; i < size; ++i) n = (n << 8) | static_cast<uint8_t>(bytes[i]);
  // Sign-extend the shorter integers.
  if (size < 8 && size > 0 && (static_cast<uint8_t>(bytes[0]) & 0x80)) n |= ~uint64_t{0} << (8 * size);
  return static_cast<int64_t>(n);
}

}  // namespace

std::string NumberPlaceholders(const std::string& sql) {
  std::string out;
  bool quoted = false;
  int next = 1;
  for (char c : sql) {
    // A doubled quote inside quoted text flips this twice and leaves it as it was. In "a = ? AND b
    // = '?'" the first mark becomes $1 and the second stays.
    if (c == '\'') quoted = !quoted;
    if (c == '?' && !quoted) {
      out += '$' + std::to_string(next++);
    } else {
      out += c;
    }
  }
  return out;
}

PostgresConnection::PostgresConnection(const std::string& uri) {
  _conn = PQconnectdb(uri.c_str());
  if (!_conn || PQstatus(_conn) != CONNECTION_OK) {
    // The message belongs to the connection, so it is copied before PQfinish frees both. The
    // destructor does not run when a constructor throws, so the closing is done here.
    const std::string why = _conn ? PQerrorMessage(_conn) : "out of memory";
    PQfinish(_conn);
    _conn = nullptr;
    throw DatabaseError("cannot connect to PostgreSQL: " + why);
  }
  Query("SET client_min_messages TO WARNING", {});
}

PostgresConnection::~PostgresConnection() { PQfinish(_conn); }

std::vector<Row> PostgresConnection::Query(const std::string& sql, const std::vector<Param>& params) {
  // Sized once, so the pointers taken into these strings below stay good until the statement has
  // run.
  std::vector<std::string> texts(params.size());
  std::vector<const char*> values(params.size());
  std::vector<int> lengths(params.size()), formats(params.size());
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (const int64_t* n = std::get_if<int64_t>(&params[i])) {
      texts[i] = std::to_string(*n);
    } else if (const std::string* text = std::get_if<std::string>(&params[i])) {
      texts[i] = *text;
    } else {
      texts[i] = std::get<Blob>(params[i]).bytes;
      // Format 1 is binary: bytes go with their length, while a text parameter is read up to its
      // first zero byte.
      formats[i] = 1;
    }
    values[i] = texts[i].data();
    lengths[i] = static_cast<int>(texts[i].size());
  }
  std::unique_ptr<PGresult, void (*)(PGresult*)> result(
      PQexecParams(_conn, NumberPlaceholders(sql).c_str(), static_cast<int>(params.size()), nullptr, values.data(),
                   lengths.data(), formats.data(), 1),
      PQclear);
  const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    // A connection lost (the database restarted) is made anew for the next statement.
    if (PQstatus(_conn) == CONNECTION_BAD) PQreset(_conn);
    throw DatabaseError(std::string("PostgreSQL refused a statement: ") + PQerrorMessage(_conn));
  }
  std::vector<Row> rows;
  const int count = PQntuples(result.get()), columns = PQnfields(result.get());
  for (int r = 0; r < count; ++r) {
    Row row;
    for (int c = 0; c < columns; ++c) {
      if (PQgetisnull(result.get(), r, c)) {
        row.emplace_back(std::monostate{});
        continue;
      }
      const char* bytes = PQgetvalue(result.get(), r, c);
      const int size = PQgetlength(result.get(), r, c);
      const Oid type = PQftype(result.get(), c);
      // Other types are kept as raw bytes, so a NUMERIC, which SUM over BIGINT gives, would not
      // read as a number; the statement must cast it to BIGINT.
      if (type == kInt8 || type == kInt4 || type == kInt2 || type == kBool) {
        row.emplace_back(BigEndian(bytes, size));
      } else {  // bytes and text alike arrive as they are
        row.emplace_back(std::string(bytes, static_cast<std::size_t>(size)));
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void PostgresConnection::MakeSchema() {
  // The lock belongs to the session, so it outlives a failed CREATE; without the unlock on both
  // ways out, other servers would wait here for as long as this session lasts.
  Query("SELECT pg_advisory_lock(?)", {kSchemaLock});
  try {
    for (const char* statement : kSchema) Query(statement, {});
  } catch (...) {
    Query("SELECT pg_advisory_unlock(?)", {kSchemaLock});
    throw;
  }
  Query("SELECT pg_advisory_unlock(?)", {kSchemaLock});
}

}  // namespace Server
