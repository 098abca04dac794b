/*
 * Turns a score server's JSON answer into an OnlineBoard and picks the rows of it that fit a
 * screen. ParseOnlineBoard reads the answer through ReadRows and ReadRow into a local board and
 * returns that only when no part was rejected, so a caller gets a whole board or a failure. It
 * also marks the player's rows, which VisibleRows relies on to tell whether the neighbours already
 * include the player.
 */
#include "stand_ins/online/online_board.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "stand_ins/online/http_exchange.h"
#include "stand_ins/support/json_text.h"

namespace Sdk {
namespace {

bool ReadRow(const nlohmann::json& item, OnlineBoardRow& row) {
  if (!item.is_object()) return false;
  const auto rank = item.find("rank"), score = item.find("score");
  if (rank == item.end() || !rank->is_number_integer() || score == item.end() || !score->is_number_integer())
    return false;
  row.Rank = rank->get<int>();
  row.Score = score->get<int64_t>();
  const auto name = item.find("name");
  if (name != item.end() && name->is_string()) row.Name = name->get<std::string>();
  // Ranks count from 1; rank 0 is kept for the gap row that VisibleRows makes, so a row claiming
  // it is rejected.
  return row.Rank > 0;
}

bool ReadRows(const nlohmann::json& document, const char* key, std::vector<OnlineBoardRow>& rows) {
  const auto list = document.find(key);
  // A missing list counts as empty, but one bad row in a list makes the whole answer no board.
  if (list == document.end()) return true;
  if (!list->is_array()) return false;
  for (const nlohmann::json& item : *list) {
    OnlineBoardRow row;
    if (!ReadRow(item, row)) return false;
    rows.push_back(std::move(row));
  }
  return true;
}

}  // namespace

Engine::Result<OnlineBoard> ParseOnlineBoard(const std::string& text) {
  const auto noBoard = [] { return Engine::Result<OnlineBoard>::Failure("The answer is no board."); };
  const Engine::Result<nlohmann::json> parsed = ParseBoundedJson(text, HttpClient::kMaxAnswerBytes);
  if (!parsed) return Engine::Result<OnlineBoard>::Failure("The answer " + parsed.Error() + ".");
  if (!parsed.Value().is_object()) return noBoard();
  const nlohmann::json& document = parsed.Value();
  OnlineBoard read;
  read.Status = OnlineBoard::State::Ready;
  if (const auto players = document.find("players"); players != document.end() && players->is_number_integer())
    read.Players = players->get<int>();
  if (!ReadRows(document, "top", read.Top) || !ReadRows(document, "neighbours", read.Neighbours)) return noBoard();
  if (const auto you = document.find("you"); you != document.end() && you->is_object()) {
    OnlineBoardRow row;
    if (!ReadRow(*you, row)) return noBoard();
    row.IsPlayer = true;
    read.You = row;
  }
  // The player's own row, wherever the board lists it.
  if (read.You) {
    // ReadRow leaves rows unmarked; rank and score together pick out the player's.
    for (auto* rows : {&read.Top, &read.Neighbours})
      for (OnlineBoardRow& row : *rows) row.IsPlayer = row.Rank == read.You->Rank && row.Score == read.You->Score;
  }
  return read;
}

std::vector<OnlineBoardRow> VisibleRows(const OnlineBoard& board, size_t rows) {
  // The rank alone decides: with 10 rows, rank 7 counts as shown in the top and rank 11 does not.
  const bool youShown = !board.You || static_cast<size_t>(board.You->Rank) <= rows;
  // Below 5 rows there is no room for one top row, the gap and three rows around the player.
  if (youShown || rows < 5) {
    return {board.Top.begin(), board.Top.begin() + static_cast<std::ptrdiff_t>(std::min(rows, board.Top.size()))};
  }
  // The player and one place either side, after a gap.
  std::vector<OnlineBoardRow> around;
  for (const OnlineBoardRow& row : board.Neighbours)
    if (row.Rank >= board.You->Rank - 1 && row.Rank <= board.You->Rank + 1) around.push_back(row);
  if (std::none_of(around.begin(), around.end(), [](const OnlineBoardRow& r) { return r.IsPlayer; })) {
    // The neighbours come best first: the player goes in at its place among them.
    auto at = around.begin();
    while (at != around.end() && at->Rank < board.You->Rank) ++at;
    around.insert(at, *board.You);
  }
  // One row goes to the gap: with 10 rows and ranks 49 to 51 around the player, 10 - 1 - 3 leaves
  // 6 for the top.
  const size_t topRows = rows - 1 - around.size();
  std::vector<OnlineBoardRow> shown(
      board.Top.begin(), board.Top.begin() + static_cast<std::ptrdiff_t>(std::min(topRows, board.Top.size())));
  shown.push_back({});  // the gap
  shown.insert(shown.end(), around.begin(), around.end());
  return shown;
}

}  // namespace Sdk
