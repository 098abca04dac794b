#pragma once
// Players, verified runs and the boards' bests, kept in the database. Every
// statement binds its values; a connection serves one request at a time.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/database.h"

namespace Server {

struct Player {
  int64_t id = 0;
  std::string name;
};

// A verified run as it is stored; its score is the one its replay reached.
struct VerifiedRun {
  int64_t playerId = 0;
  std::string fingerprint;
  int64_t score = 0;
  int64_t frames = 0;
  std::string seed;
  std::string challengeDay;  // empty: not a daily challenge
  int64_t submittedAt = 0;
  std::string replay;
};

struct BoardEntry {
  int64_t rank = 0;
  std::string name;
  int64_t score = 0;
  int64_t runId = 0;
};

struct BoardPlace {
  int64_t rank = 0;
  int64_t score = 0;
  int64_t runId = 0;
};

struct Board {
  int64_t players = 0;
  std::vector<BoardEntry> top;
  std::optional<BoardPlace> you;
  std::vector<BoardEntry> neighbours;
};

// A board's best after a run: where the player stands and whether the run raised it.
struct BestAfterRun {
  std::string board;
  int64_t best = 0;
  int64_t rank = 0;
  bool improved = false;
};

struct PlayerSummary {
  std::string name;
  int64_t runs = 0;
  int64_t best = 0;
};

inline constexpr const char* kAllTimeBoard = "all-time";
std::string DailyBoard(const std::string& day);

class ScoreStore {
 public:
  // Opens `connections` connections to `where` (see OpenConnection) and makes
  // the schema when it is missing. Throws DatabaseError.
  ScoreStore(const std::string& where, int connections);

  // None when the name (compared without case) is taken.
  std::optional<Player> AddPlayer(const std::string& name, const std::string& nameKey, const std::string& tokenHash,
                                  int64_t now);
  std::optional<Player> FindPlayer(const std::string& tokenHash);
  std::optional<PlayerSummary> Summary(int64_t playerId);
  bool HasRun(const std::string& fingerprint);
  // The run's id and the boards it went on; none when a run of the same
  // fingerprint is stored already (the same run sent twice).
  std::optional<std::pair<int64_t, std::vector<BestAfterRun>>> AddRun(const VerifiedRun& run);
  // The top `topCount`, and with a player the player's place and `around`
  // entries either side of it.
  Board ReadBoard(const std::string& board, std::optional<int64_t> playerId, int topCount, int around);
  std::optional<std::string> Replay(int64_t runId);

 private:
  class Lease;
  std::unique_ptr<Connection> Take();
  void Give(std::unique_ptr<Connection> connection);
  BoardPlace PlaceOf(Connection& db, const std::string& board, int64_t playerId, bool& found);

  std::mutex _mutex;
  std::condition_variable _returned;
  std::vector<std::unique_ptr<Connection>> _idle;
};

}  // namespace Server
