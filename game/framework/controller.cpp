/*
 * Hands the controller's transition reference to the remapper it is given.
 */
#include "game/framework/controller.h"

#include "engine/core/ref_remap.h"
#include "game/framework/scene_animation.h"

namespace Vesk {

void Controller::RemapRefs(Engine::RefRemap& remap) { remap(SceneAnimation); }

}  // namespace Vesk
