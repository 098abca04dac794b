/*
 * Shows the scores of the open leaderboard and builds the objects that show them.
 * BuildLeaderboardOverlay makes the canvas, a fixed set of rows with blank labels and the close
 * button once; after that LateUpdate only rewrites label texts and tints from the table the games
 * services give. Those services alone decide whether the screen is open: PressClose asks them to
 * close, and the next LateUpdate hides the panel.
 */
#include "sdk/games/leaderboard_views.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "sdk/support/ui_parts.h"

namespace Sdk {
namespace {

constexpr Engine::Color kRowTint{0.9f, 0.9f, 0.9f, 1};
constexpr Engine::Color kBestTint{1.0f, 0.8f, 0.25f, 1};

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
  // A space goes before a digit when the count of digits from it to the end is a multiple of
  // three: in 4096 that is so at i = 1, giving "4 096". The i > 0 test keeps 123 from starting
  // with a space.
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
    out += digits[i];
  }
  return out;
}

void LeaderboardOverlay::LateUpdate() {
  if (!Games || !Screen) return;
  const bool open = Games->IsLeaderboardOpen();
  // Screen is a child of the object holding this component, so hiding it does not switch off the
  // code that has to show it again.
  if (Screen->ActiveSelf() != open) Screen->SetActive(open);
  if (!open) return;
  const LeaderboardTable table = Games->OpenLeaderboard();
  // Every row is written, even past the end of the table, because labels keep the text of the
  // table shown before. Table rows beyond kRows are not shown.
  for (size_t i = 0; i < kRows; ++i) {
    if (i >= table.Rows.size()) {
      for (const Column* column : {&Ranks, &Scores, &Dates, &Notes}) SetText((*column)[i], "", kRowTint);
      continue;
    }
    const LeaderboardRow& row = table.Rows[i];
    const Engine::Color tint = row.IsPlayerBest ? kBestTint : kRowTint;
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

LeaderboardOverlay* BuildLeaderboardOverlay(Engine::World& world, LocalGamesServices& games) {
  Engine::GameObject* root = world.CreateObject("LeaderboardOverlay");
  root->AddComponent<Engine::Canvas>()->SortingOrder = LeaderboardOverlay::kSortingOrder;
  root->AddComponent<Engine::UIRect>()->Fill();
  auto* overlay = root->AddComponent<LeaderboardOverlay>();
  overlay->Games = &games;

  Engine::Image* screen = Ui::Panel(root, "LeaderboardScreen", {0, 0}, {1, 1}, {0, 0}, {0.1f, 0.12f, 0.18f, 0.97f});
  Engine::GameObject* panel = screen->gameObject();
  overlay->Screen = panel;
  Engine::Image* title = Ui::Panel(panel, "Title", {0, 0.85f}, {1, 0.93f}, {0, 0}, {0, 0, 0, 0});
  title->RaycastTarget = false;
  Ui::Text(title->gameObject(), "Label", "Leaderboard", 88);

  // Each column's share of a row, left to right, and how its text sits in it.
  struct ColumnPlace {
    // A pointer to one of the overlay's label arrays, so a single loop can fill all four columns.
    LeaderboardOverlay::Column LeaderboardOverlay::*Labels;
    const char* Name;
    float From, To;
    Engine::TextAlign Align;
  };
  static constexpr ColumnPlace kColumns[] = {
      {&LeaderboardOverlay::Ranks, "Rank", 0.04f, 0.14f, Engine::TextAlign::Right},
      {&LeaderboardOverlay::Scores, "Score", 0.16f, 0.46f, Engine::TextAlign::Right},
      {&LeaderboardOverlay::Dates, "Date", 0.52f, 0.76f, Engine::TextAlign::Left},
      {&LeaderboardOverlay::Notes, "Note", 0.77f, 0.98f, Engine::TextAlign::Left}};
  for (size_t i = 0; i < LeaderboardOverlay::kRows; ++i) {
    // Anchors count upwards, so rows go down from 0.8 in steps of 0.055, each 0.05 high: row 0
    // spans 0.75 to 0.8, row 9 spans 0.255 to 0.305.
    const float top = 0.8f - 0.055f * static_cast<float>(i);
    Engine::Image* row =
        Ui::Panel(panel, "Row" + std::to_string(i), {0.02f, top - 0.05f}, {0.98f, top}, {0, 0}, {0, 0, 0, 0});
    row->RaycastTarget = false;
    for (const ColumnPlace& column : kColumns) {
      Engine::Image* cell =
          Ui::Panel(row->gameObject(), column.Name, {column.From, 0}, {column.To, 1}, {0, 0}, {0, 0, 0, 0});
      cell->RaycastTarget = false;
      Engine::Label* label = Ui::Text(cell->gameObject(), "Label", "", 52);
      label->Align = column.Align;
      (overlay->*column.Labels)[i] = label;
    }
  }
  // This overlaps rows 2 and 3, which does not show: its text is set only when the table has no
  // rows.
  Engine::Image* empty = Ui::Panel(panel, "Empty", {0, 0.6f}, {1, 0.68f}, {0, 0}, {0, 0, 0, 0});
  empty->RaycastTarget = false;
  overlay->Empty = Ui::Text(empty->gameObject(), "Label", "", 60);

  Engine::Button* close = Ui::LabelledButton(panel, "LeaderboardCloseBtn", "Close", {0, -720}, {420, 150});
  close->OnClick.AddPersistent<&LeaderboardOverlay::PressClose>(overlay);

  // Run once now so the panel starts in step with the services. Games and Screen must be set
  // first, or it returns without doing anything.
  overlay->LateUpdate();
  return overlay;
}

}  // namespace Sdk
