/*
 * Stores players, their runs and each player's best per board, and reads the boards back in rank
 * order. Each query method borrows a connection through a Lease, binds its values into SQL and
 * turns the rows into structs. The mutex guards only the list of idle connections, so queries on
 * different connections run side by side. AddRun touches two tables and therefore works inside a
 * transaction; it shares PlaceOf with ReadBoard, so both rank a player by the same rule.
 */
#include "server/score_store.h"

#include <algorithm>

namespace Server {

// A connection borrowed from the pool for one request, given back when done.
class ScoreStore::Lease {
 public:
  // Take blocks while the pool is empty, so a method that holds a Lease must not create a second
  // one: with a single connection it would wait for itself forever. That is why PlaceOf is handed
  // the connection.
  explicit Lease(ScoreStore& store) : _store(store), _db(store.Take()) {}
  ~Lease() { _store.Give(std::move(_db)); }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  Connection& operator*() { return *_db; }
  Connection* operator->() { return _db.get(); }

 private:
  ScoreStore& _store;
  std::unique_ptr<Connection> _db;
};

namespace {

// Earlier runs rank first among equal scores.
constexpr const char* kRankOrder = " ORDER BY b.score DESC, b.run_id ASC";

// Ranks are counted, not read: rows are numbered upwards from firstRank as they arrive. The query
// must therefore be sorted by kRankOrder and skip exactly firstRank - 1 rows. The columns are
// name, score and run id, in that order.
std::vector<BoardEntry> Entries(const std::vector<Row>& rows, int64_t firstRank) {
  std::vector<BoardEntry> entries;
  for (const Row& row : rows) {
    entries.push_back({firstRank++, AsText(row[0]), AsInt(row[1]), AsInt(row[2])});
  }
  return entries;
}

// Runs `body` inside a transaction, undone when it throws.
template <typename Body>
auto InTransaction(Connection& db, Body body) {
  db.Query("BEGIN", {});
  try {
    auto result = body();
    db.Query("COMMIT", {});
    return result;
  } catch (...) {
    // A rollback that fails as well must not replace the first error, so its DatabaseError is
    // dropped and the original one is rethrown below.
    try {
      db.Query("ROLLBACK", {});
    } catch (const DatabaseError&) {
    }
    throw;
  }
}

}  // namespace

std::string DailyBoard(const std::string& day) { return "daily/" + day; }

ScoreStore::ScoreStore(const std::string& where, int connections) {
  // At least one connection is opened even for 0 or less, since Take would otherwise never return.
  for (int i = 0; i < std::max(1, connections); ++i) _idle.push_back(OpenConnection(where));
  _idle.front()->MakeSchema();
}

std::unique_ptr<Connection> ScoreStore::Take() {
  std::unique_lock lock(_mutex);
  // The condition is tested again after every wake-up, because another thread may have taken the
  // returned connection first.
  _returned.wait(lock, [&] { return !_idle.empty(); });
  std::unique_ptr<Connection> db = std::move(_idle.back());
  _idle.pop_back();
  return db;
}

void ScoreStore::Give(std::unique_ptr<Connection> connection) {
  {
    std::lock_guard lock(_mutex);
    _idle.push_back(std::move(connection));
  }
  _returned.notify_one();
}

std::optional<Player> ScoreStore::AddPlayer(const std::string& name, const std::string& nameKey,
                                            const std::string& tokenHash, int64_t now) {
  Lease db(*this);
  // A taken name_key or token_hash makes the insert return no row. Check and insert are one
  // statement, so two requests racing for one name cannot both get it.
  const std::vector<Row> rows = db->Query(
      "INSERT INTO players (name, name_key, token_hash, created_at) VALUES (?, ?, ?, ?)"
      " ON CONFLICT DO NOTHING RETURNING id",
      {name, nameKey, tokenHash, now});
  if (rows.empty()) return std::nullopt;
  return Player{AsInt(rows[0][0]), name};
}

std::optional<Player> ScoreStore::FindPlayer(const std::string& tokenHash) {
  Lease db(*this);
  const std::vector<Row> rows = db->Query("SELECT id, name FROM players WHERE token_hash = ?", {tokenHash});
  if (rows.empty()) return std::nullopt;
  return Player{AsInt(rows[0][0]), AsText(rows[0][1])};
}

std::optional<PlayerSummary> ScoreStore::Summary(int64_t playerId) {
  Lease db(*this);
  // COALESCE turns the missing maximum of a player without a best into 0, so no row at all means
  // the player id is unknown.
  const std::vector<Row> rows = db->Query(
      "SELECT p.name, (SELECT COUNT(*) FROM runs r WHERE r.player_id = p.id),"
      " (SELECT COALESCE(MAX(b.score), 0) FROM bests b WHERE b.player_id = p.id AND b.board = ?)"
      " FROM players p WHERE p.id = ?",
      {std::string(kAllTimeBoard), playerId});
  if (rows.empty()) return std::nullopt;
  return PlayerSummary{AsText(rows[0][0]), AsInt(rows[0][1]), AsInt(rows[0][2])};
}

bool ScoreStore::HasRun(const std::string& fingerprint) {
  Lease db(*this);
  return !db->Query("SELECT id FROM runs WHERE fingerprint = ?", {fingerprint}).empty();
}

std::optional<std::pair<int64_t, std::vector<BestAfterRun>>> ScoreStore::AddRun(const VerifiedRun& run) {
  using Result = std::optional<std::pair<int64_t, std::vector<BestAfterRun>>>;
  Lease db(*this);
  return InTransaction(*db, [&]() -> Result {
    const std::vector<Row> added = db->Query(
        "INSERT INTO runs (player_id, fingerprint, score, frames, seed, challenge_day, submitted_at, replay)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING RETURNING id",
        {run.playerId, run.fingerprint, run.score, run.frames, run.seed, run.challengeDay, run.submittedAt,
         Blob{run.replay}});
    // Returning here commits a transaction that changed nothing, and leaves the bests as they
    // were.
    if (added.empty()) return std::nullopt;
    const int64_t runId = AsInt(added[0][0]);
    std::vector<std::string> boards = {kAllTimeBoard};
    if (!run.challengeDay.empty()) boards.push_back(DailyBoard(run.challengeDay));
    std::vector<BestAfterRun> bests;
    for (const std::string& board : boards) {
      // The update needs a strictly higher score. With a best of 500 from run 7, run 9 scoring 500
      // changes nothing, while 600 stores 600 and run 9.
      db->Query(
          "INSERT INTO bests (board, player_id, score, run_id) VALUES (?, ?, ?, ?)"
          " ON CONFLICT (board, player_id) DO UPDATE SET score = excluded.score, run_id = excluded.run_id"
          " WHERE excluded.score > bests.score",
          {board, run.playerId, run.score, runId});
      bool found = false;
      // The place is read back inside the same transaction, so it includes this run. The stored
      // run id equals runId only if the run set the best.
      const BoardPlace place = PlaceOf(*db, board, run.playerId, found);
      bests.push_back({board, place.score, place.rank, place.runId == runId});
    }
    return std::make_pair(runId, bests);
  });
}

BoardPlace ScoreStore::PlaceOf(Connection& db, const std::string& board, int64_t playerId, bool& found) {
  const std::vector<Row> mine =
      db.Query("SELECT score, run_id FROM bests WHERE board = ? AND player_id = ?", {board, playerId});
  found = !mine.empty();
  if (!found) return {};
  const int64_t score = AsInt(mine[0][0]), runId = AsInt(mine[0][1]);
  // Counts the entries ahead by the same order as kRankOrder, and the two must change together.
  // With 900 (run 4), 700 (run 5) and 700 (run 8), run 8 has two ahead and gets rank 3.
  const std::vector<Row> ahead =
      db.Query("SELECT COUNT(*) FROM bests WHERE board = ? AND (score > ? OR (score = ? AND run_id < ?))",
               {board, score, score, runId});
  return {AsInt(ahead[0][0]) + 1, score, runId};
}

Board ScoreStore::ReadBoard(const std::string& board, std::optional<int64_t> playerId, int topCount, int around) {
  Lease db(*this);
  const std::string entries =
      "SELECT p.name, b.score, b.run_id FROM bests b JOIN players p ON p.id = b.player_id"
      " WHERE b.board = ?" +
      std::string(kRankOrder) + " LIMIT ? OFFSET ?";
  Board result;
  result.players = AsInt(db->Query("SELECT COUNT(*) FROM bests WHERE board = ?", {board})[0][0]);
  result.top = Entries(db->Query(entries, {board, int64_t{topCount}, int64_t{0}}), 1);
  if (playerId) {
    bool found = false;
    const BoardPlace place = PlaceOf(*db, board, *playerId, found);
    if (found) {
      result.you = place;
      // The window is cut off at rank 1. For rank 2 and around 3, first is 1, the limit is 2 + 3 -
      // 1 + 1 = 5 and the offset 0, which gives ranks 1 to 5.
      const int64_t first = std::max<int64_t>(1, place.rank - around);
      result.neighbours = Entries(db->Query(entries, {board, place.rank + around - first + 1, first - 1}), first);
    }
  }
  return result;
}

std::optional<std::string> ScoreStore::Replay(int64_t runId) {
  Lease db(*this);
  const std::vector<Row> rows = db->Query("SELECT replay FROM runs WHERE id = ?", {runId});
  if (rows.empty()) return std::nullopt;
  return AsText(rows[0][0]);
}

}  // namespace Server
