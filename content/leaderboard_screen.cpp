/*
 * Builds the leaderboard as a tree of UI objects and leaves pointers to its changing parts in one
 * overlay component. The root carries the canvas and that component; the visible screen hangs
 * beneath it, and the row and tab builders add to the screen and write their labels, images and
 * tints back into the overlay. Row, status and empty-board labels start blank, and button presses
 * go to the overlay's own methods.
 */
#include "content/leaderboard_screen.h"

#include <string>

#include "content/ui_parts.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace Content {
namespace {
using Engine::GameObject;
using Overlay = Sdk::LeaderboardOverlay;

// Each column's share of a row, left to right, and how its text sits in it: the
// rank and the score against their right edge, so that digits line up.
struct ColumnPlace {
  // Names which of the overlay's label arrays this column fills, so one loop in BuildRows can
  // serve them all.
  Overlay::Column Overlay::*Labels;
  const char* Name;
  float From, To;
  Engine::TextAlign Align;
};
constexpr ColumnPlace kColumns[] = {{&Overlay::Ranks, "Rank", 0.0f, 0.1f, Engine::TextAlign::Right},
                                    {&Overlay::Scores, "Score", 0.12f, 0.42f, Engine::TextAlign::Right},
                                    {&Overlay::Dates, "Date", 0.47f, 0.77f, Engine::TextAlign::Left},
                                    {&Overlay::Notes, "Note", 0.79f, 1.0f, Engine::TextAlign::Left}};
constexpr float kRowTextSize = 48;
// Fractions of the screen's height, measured from the bottom. Row 0 spans 0.73 to 0.78 and row 1
// spans 0.675 to 0.725, since the step exceeds the height by 0.005 and leaves that gap.
constexpr float kFirstRowTop = 0.78f, kRowStep = 0.055f, kRowHeight = 0.05f;

void BuildRows(Engine::World& w, Overlay& overlay, GameObject* screen) {
  for (size_t i = 0; i < Overlay::kRows; ++i) {
    const float top = kFirstRowTop - kRowStep * static_cast<float>(i);
    GameObject* row = SpanNode(w, "Row" + std::to_string(i), screen, {0.02f, top - kRowHeight}, {0.98f, top});
    for (const ColumnPlace& column : kColumns) {
      Engine::Label* label =
          FillText(w, SpanNode(w, column.Name, row, {column.From, 0}, {column.To, 1}), "", kRowTextSize);
      label->Align = column.Align;
      (overlay.*column.Labels)[i] = label;
    }
  }
}

// The all-time and today's tabs of the server's boards, under the title.
void BuildTabs(Engine::World& w, Overlay& overlay, GameObject* screen) {
  GameObject* tabs = SpanNode(w, "Tabs", screen, {0, 0.825f}, {1, 0.865f});
  overlay.Tabs = tabs;
  overlay.TabTint = Palette::Plain;
  overlay.ChosenTabTint = Palette::Other;
  Engine::Button* allTime =
      ButtonAt(w, "AllTimeTab", tabs, {{400, 72}, {-210, 0}}, TextButton(Palette::Other, "All time"));
  allTime->OnClick.AddPersistent<&Overlay::PressAllTime>(&overlay);
  // The image on the button's own object is kept for tinting; this tab is built in the chosen tint
  // and the other in the plain one.
  overlay.AllTimeTab = allTime->gameObject()->GetComponent<Engine::Image>();
  Engine::Button* today = ButtonAt(w, "TodayTab", tabs, {{400, 72}, {210, 0}}, TextButton(Palette::Plain, "Today"));
  today->OnClick.AddPersistent<&Overlay::PressToday>(&overlay);
  overlay.TodayTab = today->gameObject()->GetComponent<Engine::Image>();
  overlay.Status = FillText(w, SpanNode(w, "Status", screen, {0, 0.79f}, {1, 0.82f}), "", 40, Palette::Muted);
  // The tabs start hidden with both buttons already wired.
  tabs->SetActive(false);
}
}  // namespace

Overlay* BuildLeaderboardScreen(Engine::World& w, Sdk::LocalGamesServices& games, Sdk::ScoreServerClient* online) {
  GameObject* root = FillNode(w, "LeaderboardOverlay", nullptr);
  root->AddComponent<Engine::Canvas>()->SortingOrder = Overlay::kSortingOrder;
  auto* overlay = root->AddComponent<Overlay>();
  // Both services are kept by address, so they must outlive the overlay; online may be null.
  overlay->Games = &games;
  overlay->Online = online;
  overlay->RowTint = Palette::BoardRow;
  overlay->BestTint = Palette::Gold;

  GameObject* screen = FillNode(w, "LeaderboardScreen", root);
  // Takes every tap meant for the game beneath.
  screen->AddComponent<Engine::Image>()->Tint = Palette::BoardScreen;
  overlay->Screen = screen;
  FillText(w, SpanNode(w, "Title", screen, {0, 0.87f}, {1, 0.94f}), "Leaderboard", 88);
  BuildRows(w, *overlay, screen);
  BuildTabs(w, *overlay, screen);
  overlay->Empty = FillText(w, SpanNode(w, "Empty", screen, {0, 0.6f}, {1, 0.68f}), "", 60);

  Engine::Button* close =
      ButtonAt(w, "LeaderboardCloseBtn", screen, {{420, 150}, {0, -720}}, TextButton(Palette::Plain, "Close"));
  close->OnClick.AddPersistent<&Overlay::PressClose>(overlay);

  // Run by hand once every pointer and tint above is set, because the overlay has no labels before
  // that.
  overlay->LateUpdate();
  return overlay;
}

}  // namespace Content
