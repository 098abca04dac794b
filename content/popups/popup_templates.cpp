/*
 * Runs the eight popup builders on the same world and gathers the controllers they return, as
 * references, into one list for the caller.
 */
#include "content/popups/popup_templates.h"

#include "game/framework/controller.h"

namespace Content {

std::vector<Engine::Ref<Vesk::Controller>> BuildPopupTemplates(Engine::World& w) {
  return {BuildOMCTemplate(w),        BuildGameOverTemplate(w),       BuildPauseTemplate(w),
          BuildContinueTemplate(w),   BuildCongratulationTemplate(w), BuildThemeTemplate(w),
          BuildMessageboxTemplate(w), BuildRatingTemplate(w)};
}

}  // namespace Content
