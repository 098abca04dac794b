/*
 * Builds the leaderboard screen as a tree of interface objects and refreshes it by polling
 * LocalGamesServices in LateUpdate. Each pass shows or hides the Screen panel to match the
 * services and, while a board is open, copies a fresh table into the labels. The close button only
 * tells the services to close the board; the panel itself goes at the next LateUpdate.
 */
#include "sdk/games/leaderboard_views.h"

#include "engine/core/game_object.h"
#include "engine/core/ref_remap.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "sdk/support/ui_parts.h"

namespace Sdk {
namespace {

constexpr Engine::Color kRowTint{0.9f, 0.9f, 0.9f, 1};
constexpr Engine::Color kBestTint{1.0f, 0.8f, 0.25f, 1};

// Thousands apart by a thin space, as scores are read at a glance.
std::string Grouped(int64_t value) {
  // Through unsigned, so the lowest 64-bit score has a magnitude too.
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  std::string out = value < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    // A gap goes in where the digits still to come are a multiple of three: 12345 gets one only at
    // i = 2, with three left, giving 12 345.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
    out += digits[i];
  }
  return out;
}

}  // namespace

std::string FormatLeaderboardRow(const LeaderboardRow& row) {
  std::string line = std::to_string(row.Rank) + ".  " + Grouped(row.Score) + "   " + row.Date;
  if (row.IsPlayerBest) line += "   your best";
  return line;
}

void LeaderboardOverlay::LateUpdate() {
  if (!Games || !Screen) return;
  const bool open = Games->IsLeaderboardOpen();
  // Screen is a child of the object that holds this component, so the panel can be switched off
  // without switching off the object that polls.
  if (Screen->ActiveSelf() != open) Screen->SetActive(open);
  if (!open) return;
  const LeaderboardTable table = Games->OpenLeaderboard();
  for (int i = 0; i < kRows; ++i) {
    Engine::Label* label = Rows[i].Get();
    if (!label) continue;
    // Labels past the last row are blanked, so a short board does not keep lines from a longer
    // one.
    const bool used = static_cast<size_t>(i) < table.Rows.size();
    label->Text = used ? FormatLeaderboardRow(table.Rows[static_cast<size_t>(i)]) : "";
    label->Tint = used && table.Rows[static_cast<size_t>(i)].IsPlayerBest ? kBestTint : kRowTint;
  }
  if (Empty) Empty->Text = table.Rows.empty() ? "No scores yet" : "";
}

// A new Ref member needs its line here too; Games is a plain pointer to something outside the
// world and is left out.
void LeaderboardOverlay::RemapRefs(Engine::RefRemap& remap) {
  remap(Screen);
  for (auto& row : Rows) remap(row);
  remap(Empty);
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

  for (int i = 0; i < LeaderboardOverlay::kRows; ++i) {
    // The first row spans 0.75 to 0.8 and each next one sits 0.055 lower, which leaves 0.005
    // between rows; the tenth ends at 0.255.
    const float top = 0.8f - 0.055f * static_cast<float>(i);
    Engine::Image* row =
        Ui::Panel(panel, "Row" + std::to_string(i), {0.08f, top - 0.05f}, {0.92f, top}, {0, 0}, {0, 0, 0, 0});
    row->RaycastTarget = false;
    overlay->Rows[i] = Ui::Text(row->gameObject(), "Label", "", 56);
    overlay->Rows[i]->Align = Engine::TextAlign::Left;
  }
  Engine::Image* empty = Ui::Panel(panel, "Empty", {0, 0.6f}, {1, 0.68f}, {0, 0}, {0, 0, 0, 0});
  empty->RaycastTarget = false;
  overlay->Empty = Ui::Text(empty->gameObject(), "Label", "", 60);

  Engine::Button* close = Ui::LabelledButton(panel, "LeaderboardCloseBtn", "Close", {0, -720}, {420, 150});
  // The handler holds a reference, so games must outlive the button.
  close->OnClick.Add([&games] { games.CloseLeaderboard(); });

  // Run once by hand so that the panel matches the services from the start, hidden if no board is
  // open.
  overlay->LateUpdate();
  return overlay;
}

}  // namespace Sdk
