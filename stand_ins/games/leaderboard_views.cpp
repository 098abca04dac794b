/*
 * Repaints the leaderboard screen, while it is open, from whichever board applies. LateUpdate
 * follows the games services' open state, then picks the local table, the server's rows or a
 * loading line. Both painters fill the same label columns and blank the rows they have no score
 * for, so nothing of the board shown before remains.
 */
#include "stand_ins/games/leaderboard_views.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace Sdk {
namespace {

void SetText(const Engine::Ref<Engine::Label>& label, std::string text, Engine::Color tint) {
  if (Engine::Label* l = label.Get()) {
    l->Text = std::move(text);
    l->Tint = tint;
  }
}

}  // namespace

std::string FormatLeaderboardScore(int64_t value) {
  // Through unsigned, so the lowest 64-bit score has a magnitude too.
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  std::string out = value < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    // A space goes in where a multiple of three digits is still to come: 1234567 has 6 left at i =
    // 1 and 3 at i = 4, giving "1 234 567".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
    out += digits[i];
  }
  return out;
}

void LeaderboardOverlay::LateUpdate() {
  if (!Games || !Screen) return;
  const bool open = Games->IsLeaderboardOpen();
  if (Screen->ActiveSelf() != open) Screen->SetActive(open);
  const bool online = Online && Online->Configured();
  if (open && !_wasOpen && online) Online->RefreshBoards();
  // Stored before the early return, so that closing is noticed and the next opening asks the
  // server for fresh boards again.
  _wasOpen = open;
  if (!open) return;
  if (Tabs && Tabs->ActiveSelf() != online) Tabs->SetActive(online);
  if (!online) return showLocal(Games->OpenLeaderboard());
  if (AllTimeTab) AllTimeTab->Tint = ShowToday ? TabTint : ChosenTabTint;
  if (TodayTab) TodayTab->Tint = ShowToday ? ChosenTabTint : TabTint;
  const OnlineBoard& board = ShowToday ? Online->Today() : Online->AllTime();
  if (board.Status == OnlineBoard::State::Ready) return showOnline(board);
  if (board.Status == OnlineBoard::State::Unreachable) {
    if (Status) Status->Text = "Server out of reach: scores on this device";
    return showLocal(Games->OpenLeaderboard());
  }
  if (Status) Status->Text = "Loading scores...";
  showLocal({});
  // After showLocal, which has just written "No scores yet" for the empty table; that would be
  // untrue while loading.
  if (Empty) Empty->Text = "";
}

void LeaderboardOverlay::showOnline(const OnlineBoard& board) {
  const std::vector<OnlineBoardRow> rows = VisibleRows(board, kRows);
  for (size_t i = 0; i < kRows; ++i) {
    const OnlineBoardRow row = i < rows.size() ? rows[i] : OnlineBoardRow{};
    const Engine::Color tint = row.IsPlayer ? BestTint : RowTint;
    // A visible row of rank 0 stands for a gap and shows "..."; the index test keeps rows past the
    // end from showing it as well.
    const bool gap = i < rows.size() && row.Rank == 0;
    SetText(Ranks[i], row.Rank > 0 ? std::to_string(row.Rank) + "." : (gap ? "..." : ""), tint);
    SetText(Scores[i], row.Rank > 0 ? FormatLeaderboardScore(row.Score) : "", tint);
    SetText(Dates[i], row.Name, tint);
    SetText(Notes[i], row.IsPlayer ? "you" : "", tint);
  }
  if (Empty) Empty->Text = rows.empty() ? "No scores yet" : "";
  if (!Status) return;
  Status->Text = board.You ? "Your place: " + std::to_string(board.You->Rank) + " of " + std::to_string(board.Players)
                           : std::to_string(board.Players) + (board.Players == 1 ? " player" : " players");
}

void LeaderboardOverlay::showLocal(const LeaderboardTable& table) {
  // With a server configured, the line set by LateUpdate, loading or out of reach, must stay.
  if (Status && !(Online && Online->Configured())) Status->Text = "";
  for (size_t i = 0; i < kRows; ++i) {
    if (i >= table.Rows.size()) {
      for (const Column* column : {&Ranks, &Scores, &Dates, &Notes}) SetText((*column)[i], "", RowTint);
      continue;
    }
    const LeaderboardRow& row = table.Rows[i];
    const Engine::Color tint = row.IsPlayerBest ? BestTint : RowTint;
    SetText(Ranks[i], std::to_string(row.Rank) + ".", tint);
    SetText(Scores[i], FormatLeaderboardScore(row.Score), tint);
    SetText(Dates[i], row.Date, tint);
    SetText(Notes[i], row.IsPlayerBest ? "your best" : "", tint);
  }
  if (Empty) Empty->Text = table.Rows.empty() ? "No scores yet" : "";
}

void LeaderboardOverlay::PressClose() {
  if (Games) Games->CloseLeaderboard();
}

}  // namespace Sdk
