#include "game/ui/vertical_layout.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_rect.h"

namespace UI {

void VerticalLayout::Arrange() {
  float top = -PaddingTop;
  for (Engine::GameObject* child : gameObject()->Children()) {
    if (!child->ActiveSelf() || child->IsDestroyRequested()) continue;
    auto* rect = child->GetComponent<Engine::UIRect>();
    if (!rect) continue;
    // Anchored to the top centre, hanging from its own top edge.
    rect->AnchorMin = rect->AnchorMax = {0.5f, 1};
    rect->Pivot = {0.5f, 1};
    rect->AnchoredPosition = {0, top};
    top -= rect->SizeDelta.y + Spacing;
  }
}

}  // namespace UI
