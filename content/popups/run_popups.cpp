/*
 * Builds the run's five popup templates in one call, in the order listed, and returns references
 * to their controllers.
 */
#include "content/popups/run_popups.h"

#include "game/framework/controller.h"

namespace Content {

std::vector<Engine::Ref<Vesk::Controller>> RunPopupTemplates(Engine::World& world) {
  return {BuildOMCTemplate(world), BuildGameOverTemplate(world), BuildPauseTemplate(world),
          BuildContinueTemplate(world), BuildCongratulationTemplate(world)};
}

}  // namespace Content
