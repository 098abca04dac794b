/*
 * Picks the database by the start of its address, and reads single result columns as a number or
 * as text.
 */
#include "server/database.h"

#include "server/postgres_connection.h"
#include "server/sqlite_connection.h"

namespace Server {

int64_t AsInt(const Field& field) {
  if (const int64_t* n = std::get_if<int64_t>(&field)) return *n;
  if (const std::string* text = std::get_if<std::string>(&field)) {
    try {
      // Digits held as text count as a number: "42" gives 42, while "abc" or a value past 64 bits
      // ends in the throw below, as NULL does.
      return std::stoll(*text);
    } catch (const std::exception&) {
    }
  }
  throw DatabaseError("a column expected to hold a number holds none");
}

const std::string& AsText(const Field& field) {
  static const std::string empty;
  const std::string* text = std::get_if<std::string>(&field);
  return text ? *text : empty;
}

bool IsPostgres(const std::string& where) {
  return where.starts_with("postgresql://") || where.starts_with("postgres://");
}

std::unique_ptr<Connection> OpenConnection(const std::string& where) {
  if (IsPostgres(where)) return std::make_unique<PostgresConnection>(where);
  return std::make_unique<SqliteConnection>(where);
}

}  // namespace Server
