/*
 * Gathers the popup templates into one list, starting from the run popups and appending the theme,
 * message box and rating popups.
 */
#include "content/popup_templates.h"

#include "content/popups/run_popups.h"
#include "content/theme_popup.h"
#include "content/yes_no_popups.h"
#include "game/framework/controller.h"

namespace Content {

std::vector<Engine::Ref<Vesk::Controller>> BuildPopupTemplates(Engine::World& w) {
  std::vector<Engine::Ref<Vesk::Controller>> templates = RunPopupTemplates(w);
  templates.emplace_back(BuildThemePopup(w));
  templates.emplace_back(BuildMessageboxPopup(w));
  templates.emplace_back(BuildRatingPopup(w));
  return templates;
}

}  // namespace Content
