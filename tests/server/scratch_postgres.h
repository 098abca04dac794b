#pragma once
// A throw-away PostgreSQL cluster for a test: made with Debian's initdb in a
// temporary folder, listening on a socket in that folder only (no network
// port), stopped and removed at the end. PostgreSQL refuses to run as root,
// so under root (as CI runs) its server runs as the `postgres` user.
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/process.h"

namespace ServerTests {

class ScratchPostgres {
 public:
  ScratchPostgres() {
    std::filesystem::path bin;
    std::error_code ec;
    for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
      if (std::filesystem::exists(version.path() / "bin/initdb") && version.path() > bin.parent_path()) {
        bin = version.path() / "bin";
      }
    }
    if (bin.empty()) {
      _missing = "Debian's postgresql is not installed";
      return;
    }
    std::string runAs;
    const passwd* postgresUser = nullptr;
    if (geteuid() == 0) {
      postgresUser = getpwnam("postgres");
      if (!postgresUser) {
        _missing = "running as root and there is no postgres user to run PostgreSQL as";
        return;
      }
      runAs = "runuser -u postgres -- ";
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "upshot-pg-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      _missing = "no temporary folder";
      return;
    }
    _dir = pattern;
    if (postgresUser && chown(_dir.c_str(), postgresUser->pw_uid, postgresUser->pw_gid) != 0) {
      _missing = "the temporary folder cannot be given to the postgres user";
      return;
    }
    const std::string data = TestSupport::ShellQuote((_dir / "data").string());
    const std::string socketDir = TestSupport::ShellQuote(_dir.string());
    _createdb = TestSupport::ShellQuote((bin / "createdb").string());
    _stop = runAs + TestSupport::ShellQuote((bin / "pg_ctl").string()) + " -D " + data + " -m immediate stop";
    TestSupport::ProcessRun init =
        TestSupport::RunProcess(runAs + TestSupport::ShellQuote((bin / "initdb").string()) + " -D " + data +
                                " -U postgres --auth=trust -E UTF8 --no-sync");
    if (init.Status != 0) {
      _missing = "initdb failed: " + init.Err;
      return;
    }
    TestSupport::ProcessRun start =
        TestSupport::RunProcess(runAs + TestSupport::ShellQuote((bin / "pg_ctl").string()) + " -D " + data + " -l " +
                                TestSupport::ShellQuote((_dir / "log").string()) +
                                " -w -o \"-c listen_addresses='' -k " + socketDir + " -c fsync=off\" start");
    if (start.Status != 0) {
      _missing = "pg_ctl could not start it: " + start.Err + TestSupport::ReadText(_dir / "log");
      return;
    }
    _running = true;
  }
  ~ScratchPostgres() {
    if (_running) TestSupport::RunProcess(_stop);
    std::error_code ignored;
    if (!_dir.empty()) std::filesystem::remove_all(_dir, ignored);
  }
  ScratchPostgres(const ScratchPostgres&) = delete;
  ScratchPostgres& operator=(const ScratchPostgres&) = delete;

  bool Running() const { return _running; }
  // Why it is not running.
  const std::string& Missing() const { return _missing; }
  // A new empty database in the cluster, as the server's --db takes it.
  std::string NewDatabase() {
    const std::string name = "upshot" + std::to_string(++_databases);
    const TestSupport::ProcessRun made =
        TestSupport::RunProcess(_createdb + " -h " + TestSupport::ShellQuote(_dir.string()) + " -U postgres " + name);
    EXPECT_EQ(made.Status, 0) << made.Err;
    return "postgresql:///" + name + "?host=" + _dir.string() + "&user=postgres";
  }

 private:
  std::filesystem::path _dir;
  std::string _createdb, _stop, _missing;
  bool _running = false;
  int _databases = 0;
};

}  // namespace ServerTests
