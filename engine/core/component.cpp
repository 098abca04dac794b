#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace Engine {

Transform& Component::transform() const { return _gameObject->transform(); }
World& Component::world() const { return _gameObject->GetWorld(); }
const std::string& Component::Name() const { return _gameObject->Name(); }

bool Component::IsActiveAndEnabled() const {
  return _enabled && !_destroyRequested && _gameObject && _gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (!_gameObject || _gameObject->IsTemplate() || !_gameObject->ActiveInHierarchy()) return;
  if (enabled)
    world().EnableComponent(*this);
  else
    world().DisableComponent(*this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  // An inactive object cannot run routines, as in the engine it mirrors; nor
  // can a template or a world that is shutting down.
  if (!_gameObject || !_gameObject->ActiveInHierarchy() || _gameObject->IsTemplate() || _destroyRequested ||
      world()._shuttingDown)
    return {};
  return world().Routines().Start(std::move(routine), this);
}

void Component::StopCoroutine(const RoutineHandle& handle) { world().Routines().Stop(handle.Id()); }

void Component::StopAllCoroutines() { world().Routines().StopOwnedBy(this); }

}  // namespace Engine
