#pragma once
// A PostgreSQL database shared by several score servers: each statement is
// sent with its parameters apart (PQexecParams), results come back binary.
#include <string>

#include "server/database.h"

struct pg_conn;

namespace Server {

class PostgresConnection : public Connection {
 public:
  explicit PostgresConnection(const std::string& uri);
  ~PostgresConnection() override;
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;

  std::vector<Row> Query(const std::string& sql, const std::vector<Param>& params) override;
  void MakeSchema() override;

 private:
  pg_conn* _conn = nullptr;
};

// The statement with its `?` numbered as PostgreSQL writes them ($1, $2 ...),
// those inside quoted text left alone.
std::string NumberPlaceholders(const std::string& sql);

}  // namespace Server
