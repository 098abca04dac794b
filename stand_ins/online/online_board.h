#pragma once
// A board as the score server sends it, read into what the leaderboard screen shows:
// the best places, the player's own and the places around it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace Sdk {

struct OnlineBoardRow {
  int Rank = 0;
  std::string Name;
  int64_t Score = 0;
  bool IsPlayer = false;
  bool operator==(const OnlineBoardRow&) const = default;
};

struct OnlineBoard {
  enum class State {
    Idle,         // not asked for yet
    Loading,      // asked for; no answer yet
    Ready,        // as the server last sent it
    Unreachable,  // the server could not be reached or did not answer as a board
  } Status = State::Idle;
  int Players = 0;
  std::vector<OnlineBoardRow> Top;  // best first
  std::optional<OnlineBoardRow> You;
  std::vector<OnlineBoardRow> Neighbours;  // the places around the player's, best first
};

// Reads a board answer (Ready); a failure when the text is no board.
Engine::Result<OnlineBoard> ParseOnlineBoard(const std::string& text);

// The rows a screen of `rows` lines shows: the top alone when the player is among them
// or not on the board; otherwise the top, then the player with the place just above and
// below it (a row of rank 0 stands for the gap between).
std::vector<OnlineBoardRow> VisibleRows(const OnlineBoard& board, size_t rows);

}  // namespace Sdk
