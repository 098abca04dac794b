/*
 * Builds the row of counters along the top of the screen. BuildScoreLabels makes the captions and
 * numbers, stores the two number labels in the score component, and ends by calling
 * BuildRubyBalance, which hands its own label to the component it adds. Both make their text
 * through TopLabel, so each number reads "0" until something else writes to it.
 */
#include "content/score_labels.h"

#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/gameplay/ruby_balance.h"
#include "game/gameplay/score.h"

namespace Content {
namespace {
using Engine::GameObject;
using Engine::World;

// Anchored to the top edge of the canvas, in reference pixels.
Engine::Label* TopLabel(World& w, GameObject* parent, const char* name, float anchorX, Engine::Vector2 at,
                        Engine::Vector2 size, float fontSize) {
  GameObject* o = w.CreateObject(name, parent);
  auto* rect = o->AddComponent<Engine::UIRect>();
  // Equal anchors pin the label to one point of the parent's top edge, so SizeDelta is its whole
  // size. The right column uses anchorX 1 and therefore needs a negative x offset to stay on
  // screen.
  rect->AnchorMin = rect->AnchorMax = {anchorX, 1};
  rect->AnchoredPosition = at;
  rect->SizeDelta = size;
  auto* label = o->AddComponent<Engine::Label>();
  label->FontSize = fontSize;
  label->Text = "0";
  return label;
}
}  // namespace

void BuildScoreLabels(World& w, GameObject* canvas, Gameplay::Score& score) {
  // The middle of the top edge stays free for the new-best banner.
  Engine::Label* caption = TopLabel(w, canvas, "ScoreCaption", 0, {150, -45}, {260, 50}, 40);
  caption->Text = ScoreCaption;
  caption->Tint = {1, 1, 1, 0.7f};
  score.ScoreText = TopLabel(w, canvas, "ScoreText", 0, {150, -118}, {260, 96}, 84);
  caption = TopLabel(w, canvas, "BestCaption", 1, {-150, -45}, {260, 50}, 40);
  caption->Text = BestCaption;
  caption->Tint = {1, 1, 1, 0.7f};
  score.BestScoreText = TopLabel(w, canvas, "BestScoreText", 1, {-150, -118}, {260, 96}, 84);
  BuildRubyBalance(w, canvas);
}

Gameplay::RubyBalance* BuildRubyBalance(World& w, GameObject* canvas) {
  // Between the score and the pause button, no lower than the pause button's
  // bottom, under which the new-best banner hangs.
  GameObject* holder = w.CreateObject("RubyBalance", canvas);
  auto* rect = holder->AddComponent<Engine::UIRect>();
  rect->AnchorMin = rect->AnchorMax = {0, 1};
  rect->AnchoredPosition = {378, -100};
  rect->SizeDelta = {176, 70};
  GameObject* gem = w.CreateObject("RubyIcon", holder);
  auto* gemRect = gem->AddComponent<Engine::UIRect>();
  gemRect->AnchorMin = gemRect->AnchorMax = {0, 0.5f};
  // Places inside the 176-wide holder are centres: the gem covers 30 - 28 = 2 to 58, and the count
  // below 121 - 55 = 66 to 176, the holder's right edge.
  gemRect->AnchoredPosition = {30, 0};
  gemRect->SizeDelta = {56, 56};
  auto* icon = gem->AddComponent<Engine::Image>();
  icon->Sprite = "ruby";
  icon->RaycastTarget = false;
  Engine::Label* count = TopLabel(w, holder, "RubyText", 0, {0, 0}, {110, 70}, 52);
  auto* countRect = count->gameObject()->GetComponent<Engine::UIRect>();
  // TopLabel anchored the count to the holder's top edge; this moves it to the middle of the left
  // edge, level with the gem, and replaces the zero position passed above.
  countRect->AnchorMin = countRect->AnchorMax = {0, 0.5f};
  countRect->AnchoredPosition = {121, 0};
  count->Align = Engine::TextAlign::Left;
  count->RaycastTarget = false;
  auto* balance = holder->AddComponent<Gameplay::RubyBalance>();
  balance->CountText = count;
  return balance;
}

}  // namespace Content
