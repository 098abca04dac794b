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
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
    out += digits[i];
  }
  return out;
}

void LeaderboardOverlay::LateUpdate() {
  if (!Games || !Screen) return;
  const bool open = Games->IsLeaderboardOpen();
  if (Screen->ActiveSelf() != open) Screen->SetActive(open);
  if (!open) return;
  const LeaderboardTable table = Games->OpenLeaderboard();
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
