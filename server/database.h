#pragma once
// The few things the score server asks of a database, the same for SQLite
// and PostgreSQL: statements with bound parameters (never text pasted into
// SQL), rows back, transactions. Statements are written with `?` for each
// parameter; the PostgreSQL connection numbers them itself.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace Server {

struct Blob {
  std::string bytes;
};
using Param = std::variant<int64_t, std::string, Blob>;

// One column of a result: NULL, an integer, or text and bytes alike.
using Field = std::variant<std::monostate, int64_t, std::string>;
using Row = std::vector<Field>;

int64_t AsInt(const Field& field);
const std::string& AsText(const Field& field);

// What went wrong inside the database: logged, never shown to a caller.
class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Connection {
 public:
  virtual ~Connection() = default;
  // Runs one statement and returns its rows; throws DatabaseError.
  virtual std::vector<Row> Query(const std::string& sql, const std::vector<Param>& params = {}) = 0;
  // The tables and indexes, made when missing.
  virtual void MakeSchema() = 0;
};

// "postgresql://..." or "postgres://..." opens PostgreSQL; anything else is
// an SQLite file. Throws DatabaseError when it cannot be opened.
std::unique_ptr<Connection> OpenConnection(const std::string& where);
bool IsPostgres(const std::string& where);

}  // namespace Server
