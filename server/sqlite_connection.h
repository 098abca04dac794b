#pragma once
// An SQLite file as the score server's database: write-ahead logging, so that
// readers do not wait for a writer, and a wait of its own when the file is busy.
#include <string>

#include "server/database.h"

struct sqlite3;

namespace Server {

class SqliteConnection : public Connection {
 public:
  explicit SqliteConnection(const std::string& path);
  ~SqliteConnection() override;
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  std::vector<Row> Query(const std::string& sql, const std::vector<Param>& params) override;
  void MakeSchema() override;

 private:
  sqlite3* _db = nullptr;
};

}  // namespace Server
