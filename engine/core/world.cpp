/*
 * Runs the life of scene objects, from creation and cloning through the stages of a frame to
 * destruction. An attached component on an active object is woken and enabled, then queued for
 * FlushStarts; a deferred section holds this back until a whole tree or scene is built. Destroy
 * flags and queues its target, and DrainDestroys, called between the stages of Frame, runs the
 * callbacks and frees the memory. A freed object leaves an empty slot in _objects, so that loops
 * by index stay valid until CompactObjects removes it.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/ref_remap.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_dispatcher.h"

namespace Engine {
namespace {
World* gCurrent = nullptr;

// Visits a tree in pre-order over a snapshot of the children, so callbacks
// that reparent or create objects do not disturb the walk.
template <class F>
void PreOrder(GameObject& root, F&& f) {
  f(root);
  // Copied after f has run, so children that f adds to root are visited too.
  std::vector<GameObject*> children = root.Children();
  for (GameObject* c : children) PreOrder(*c, f);
}
}  // namespace

World::World()
    : _routines(std::make_unique<RoutineScheduler>(_clock)),
      _input(std::make_unique<Input>()),
      _physics(std::make_unique<PhysicsWorld>()),
      _ui(std::make_unique<UiDispatcher>(*this)),
      _tweens(std::make_unique<TweenManager>()) {
  _tweens->SetErrorSink([](std::string_view message) { Log::Error(std::string(message)); });
  // Worlds can nest: the destructor makes the previous one current again.
  _previousCurrent = gCurrent;
  gCurrent = this;
}

World::~World() {
  // Objects go first (their destructors may still look at the world), then
  // the routines they owned.
  _routines->StopAllForShutdown();
  _tweens->KillAll();
  _objects.clear();
  if (gCurrent == this) gCurrent = _previousCurrent;
}

World* World::Current() { return gCurrent; }

// ---------------------------------------------------------------- objects

void World::Register(std::unique_ptr<GameObject> object) {
  // Kept as a Ref, so an object destroyed before the section ends is skipped.
  if (_deferDepth > 0) _deferred.emplace_back(object.get());
  _objects.push_back(std::move(object));
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = object.get();
  raw->_scene = _activeScene;
  Register(std::move(object));
  if (parent) raw->SetParent(parent, false);
  return raw;
}

// Does not go through Register, as a template is not to be woken. Its own scene id keeps it out of
// GetRootGameObjects, so scene loads leave it in place.
GameObject* World::CreateTemplate(std::string name) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = object.get();
  raw->_scene = kTemplateScene;
  _objects.push_back(std::move(object));
  return raw;
}

// Matches roots only; of several with the same name, the one created first is returned.
GameObject* World::FindTemplate(const std::string& name) const {
  for (auto& o : _objects)
    if (o && !o->_parent && o->_scene == kTemplateScene && o->Name() == name && !o->_destroyRequested) return o.get();
  return nullptr;
}

bool World::Findable(const GameObject& o) const { return !o._destroyRequested && o.IsLive(); }

GameObject* World::FindObject(const std::string& name) const {
  for (auto& o : _objects)
    if (o && Findable(*o) && o->Name() == name) return o.get();
  return nullptr;
}

size_t World::ObjectCount() const {
  return static_cast<size_t>(
      std::count_if(_objects.begin(), _objects.end(), [](const auto& o) { return o != nullptr; }));
}

void World::OnAttached(Component& c) {
  GameObject& o = *c._gameObject;
  // An inactive object's components are woken later by ActivateTree, and those held back by a
  // deferred section by EndDeferredAwake.
  if (o.IsTemplate() || _deferDepth > 0 || !o.ActiveInHierarchy()) return;
  AwakeAndEnable(c);
}

// Awake runs once in a component's life, OnEnable once per enabling. The flags make repeated calls
// harmless, which the tree walks rely on.
void World::AwakeAndEnable(Component& c) {
  if (c._destroyRequested) return;
  if (!c._awoken) {
    c._awoken = true;
    c.Awake();
  }
  // Checked after Awake, which may have disabled or destroyed the component or deactivated its
  // object.
  if (c._enabled && !c._onEnableCalled && !c._destroyRequested && c._gameObject->ActiveInHierarchy()) {
    // Set before the call, so enabling again from inside OnEnable does not run it twice.
    c._onEnableCalled = true;
    c.OnEnable();
    _pendingStart.emplace_back(&c);
  }
}

void World::EnableComponent(Component& c) { AwakeAndEnable(c); }

void World::DisableComponent(Component& c) {
  // Pairs OnDisable with an earlier OnEnable; a component that was not enabled gets no callback.
  if (!c._onEnableCalled) return;
  c._onEnableCalled = false;
  c.OnDisable();
}

void World::ActivateTree(GameObject& root) {
  if (_deferDepth > 0) return;  // EndDeferredAwake will see to it
  PreOrder(root, [&](GameObject& o) {
    if (!o.ActiveInHierarchy()) return;
    // By index with the size read again each time, since Awake may attach more components.
    for (size_t i = 0; i < o._components.size(); ++i) AwakeAndEnable(*o._components[i]);
  });
}

void World::DeactivateTree(GameObject& root) {
  PreOrder(root, [&](GameObject& o) {
    for (size_t i = 0; i < o._components.size(); ++i) {
      Component& c = *o._components[i];
      DisableComponent(c);
      // After OnDisable, so routines started in that callback are stopped as well.
      _routines->StopOwnedBy(&c);
    }
  });
}

void World::BeginDeferredAwake() { ++_deferDepth; }

void World::EndDeferredAwake() {
  // Only the outermost end wakes anything. The depth is 0 by then, so components attached from an
  // Awake below wake at once.
  if (--_deferDepth > 0) return;
  std::vector<Ref<GameObject>> created;
  // Swapped out because an Awake may instantiate more, which fills and empties _deferred again.
  created.swap(_deferred);
  for (auto& ref : created) {
    GameObject* o = ref.Get();
    if (!o || o->IsTemplate() || !o->ActiveInHierarchy()) continue;
    for (size_t i = 0; i < o->_components.size(); ++i) AwakeAndEnable(*o->_components[i]);
  }
}

GameObject* World::CloneTree(const GameObject& original, GameObject* parent, RefRemap& remap,
                             std::vector<Component*>& copies) {
  GameObject* copy = CreateObject(original.Name(), parent);
  copy->_activeSelf = original._activeSelf;
  HierarchyChanged();
  copy->transform().SetLocalPosition(original.transform().LocalPosition());
  copy->transform().SetLocalScale(original.transform().LocalScale());
  remap.Add(&original, copy);
  for (auto& c : original._components) {
    // A component due for destruction is not copied, so references to it keep pointing at the
    // original.
    if (c->_destroyRequested) continue;
    std::unique_ptr<Component> cc = c->Clone();
    remap.Add(c.get(), cc.get());
    copies.push_back(cc.get());
    copy->Attach(std::move(cc));
  }
  for (GameObject* child : original._children) CloneTree(*child, copy, remap, copies);
  return copy;
}

GameObject* World::Instantiate(const GameObject* original, GameObject* parent, bool worldPositionStays) {
  if (!original) return nullptr;
  // Holds Awake back until the copy has its name, its remapped references and its parent.
  BeginDeferredAwake();
  RefRemap remap;
  std::vector<Component*> copies;
  // Cloned without a parent first, so that copying an object into its own hierarchy does not walk
  // into the copy.
  GameObject* copy = CloneTree(*original, nullptr, remap, copies);
  copy->SetName(original->Name() + "(Clone)");
  // Needs the whole tree copied, since a reference may point to an object cloned after the one
  // that holds it.
  for (Component* c : copies) c->RemapRefs(remap);
  if (parent) {
    if (worldPositionStays) {
      // The copy has no parent yet, so these set its world pose directly. Without
      // worldPositionStays it keeps the original's local values under the new parent.
      copy->transform().SetPosition(original->transform().Position());
      copy->transform().SetLocalScale(original->transform().LossyScale());
    }
    copy->SetParent(parent, worldPositionStays);
  } else {
    // With no parent the world pose becomes the local one: an original at local 3 under a parent
    // at 10 with scale 2 is copied to 16.
    copy->transform().SetLocalPosition(original->transform().Position());
    copy->transform().SetLocalScale(original->transform().LossyScale());
  }
  EndDeferredAwake();
  return copy;
}

void World::Destroy(GameObject* object, float delaySeconds) {
  if (!object || object->_destroyRequested) return;
  if (delaySeconds > 0) {
    // Not flagged yet, so the object stays findable until game time reaches the deadline, and an
    // earlier Destroy still works.
    _delayedDestroys.push_back({Ref<GameObject>(object), _clock.Time() + delaySeconds});
    return;
  }
  object->_destroyRequested = true;
  _destroyQueue.emplace_back(object);
}

void World::Destroy(Component* component) {
  if (!component || component->_destroyRequested) return;
  component->_destroyRequested = true;
  _componentDestroyQueue.emplace_back(component);
}

// The object and its descendants are freed before this returns, so raw pointers to them dangle; a
// Ref reads empty.
void World::DestroyImmediate(GameObject* object) {
  if (!object) return;
  object->_destroyRequested = true;
  DestroyTree(*object);
}

void World::DestroyImmediate(Component* component) {
  if (!component) return;
  // Its callbacks run now and every lookup stops seeing it at once; the
  // memory goes at the next drain so that loops over the object's
  // components stay valid.
  DestroyComponentNow(*component);
}

void World::DestroyComponentNow(Component& c) {
  bool wasAwoken = c._awoken;
  DisableComponent(c);
  c._destroyRequested = true;
  bool first = !c._destroyed;
  c._destroyed = true;
  // Pairs OnDestroy with Awake: none for a component that was never woken, and no second one when
  // the drain meets it again.
  if (wasAwoken && first) c.OnDestroy();
  _routines->StopOwnedBy(&c);
  _componentDestroyQueue.emplace_back(&c);
}

// Works in phases over the whole tree: flag, OnDisable, OnDestroy, stop routines, then free.
// OnDestroy callbacks thus run after the tree's components have been disabled.
void World::DestroyTree(GameObject& root) {
  std::vector<GameObject*> tree;
  PreOrder(root, [&](GameObject& o) {
    o._destroyRequested = true;
    tree.push_back(&o);
  });
  for (GameObject* o : tree)
    for (size_t i = 0; i < o->_components.size(); ++i) DisableComponent(*o->_components[i]);
  for (GameObject* o : tree)
    for (size_t i = 0; i < o->_components.size(); ++i) {
      Component& c = *o->_components[i];
      c._destroyRequested = true;
      if (c._awoken && !c._destroyed) {
        c._destroyed = true;
        c.OnDestroy();
      }
    }
  for (GameObject* o : tree)
    for (auto& c : o->_components) _routines->StopOwnedBy(c.get());
  root.DetachFromParent();
  // Children first, so no destructor sees a freed parent.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    for (auto& slot : _objects)
      if (slot.get() == *it) {
        // Emptied, not erased, because a pass further up the stack may be going through _objects
        // by index.
        slot.reset();
        break;
      }
  }
}

void World::DrainDestroys() {
  // Callbacks may request more destruction, so this repeats until both queues are empty. Swapping
  // each queue out lets new requests arrive while the old ones are handled.
  while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
    std::vector<Ref<GameObject>> objects;
    objects.swap(_destroyQueue);
    for (auto& ref : objects)
      if (GameObject* o = ref.Get()) DestroyTree(*o);
    std::vector<Ref<Component>> components;
    components.swap(_componentDestroyQueue);
    for (auto& ref : components) {
      Component* c = ref.Get();
      if (!c) continue;
      // One that went through DestroyImmediate has had its callbacks and now only loses its
      // memory.
      if (!c->_destroyed) DestroyComponentNow(*c);
      auto& list = c->_gameObject->_components;
      list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }), list.end());
    }
    // DestroyComponentNow queues the component again; those are gone now.
    std::erase_if(_componentDestroyQueue, [](const Ref<Component>& r) { return !r; });
  }
}

void World::ProcessDelayedDestroys() {
  double now = _clock.Time();
  std::vector<DelayedDestroy> due;
  std::erase_if(_delayedDestroys, [&](const DelayedDestroy& d) {
    // An object destroyed by other means before its deadline just drops out.
    if (!d.object) return true;
    if (d.deadline > now + 1e-9) return false;
    due.push_back(d);
    return true;
  });
  for (auto& d : due) Destroy(d.object.Get());
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->_parent) {
    Log::Warning("Only a root object can be kept across scene loads: '" + object->Name() + "' has a parent.");
    return;
  }
  // GetRootGameObjects picks roots of the active scene, so this one survives a load, and its
  // children with it.
  object->_scene = kPersistentScene;
  HierarchyChanged();
}

// ----------------------------------------------------------------- scenes

void World::RegisterScene(const std::string& name, SceneBuilder builder) { _scenes[name] = std::move(builder); }

bool World::HasScene(const std::string& name) const { return _scenes.count(name) > 0; }

// Only notes the name; the switch happens early in the next Frame. Of several requests before
// that, the last wins.
void World::LoadScene(const std::string& name) {
  _pendingScene = name;
  _hasPendingScene = true;
}

std::vector<GameObject*> World::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (auto& o : _objects)
    if (o && !o->_parent && o->_scene == _activeScene && !o->_destroyRequested) roots.push_back(o.get());
  return roots;
}

void World::RunPendingSceneLoad() {
  if (!_hasPendingScene) return;
  // Cleared before the builder runs, so a LoadScene made during the switch is kept for the next
  // frame.
  _hasPendingScene = false;
  std::string name = std::move(_pendingScene);
  auto it = _scenes.find(name);
  if (it == _scenes.end()) {
    Log::Error("There is no scene named '" + name + "'; staying in the current one.");
    return;
  }
  std::string old = _activeSceneName;
  for (GameObject* root : GetRootGameObjects()) {
    root->_destroyRequested = true;
    DestroyTree(*root);
  }
  // The old scene's queued destroys finish before SceneUnloaded is sent and the new scene is
  // built.
  DrainDestroys();
  if (!old.empty()) SceneUnloaded.Invoke(old);
  // Must change before the builder runs, as CreateObject stamps new objects with it.
  _activeScene = ++_sceneCounter;
  _activeSceneName = name;
  BeginDeferredAwake();
  it->second(*this);
  EndDeferredAwake();
  SendStartupPause();
  SceneLoaded.Invoke(name);
}

// ------------------------------------------------------------------ frame

template <class F>
void World::ForEachLiveComponent(F&& f) {
  ++_iterating;
  size_t count = _objects.size();  // objects made during the pass wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    for (size_t j = 0;; ++j) {
      // Fetched again for each component: f may free the object, leaving an empty slot, or create
      // objects and so move the vector's storage.
      GameObject* o = _objects[i].get();
      if (!o || o->_destroyRequested || !o->IsLive()) break;
      if (j >= o->_components.size()) break;
      Component& c = *o->_components[j];
      if (c._started && c._enabled && !c._destroyRequested) f(c);
    }
  }
  --_iterating;
}

void World::FlushStarts() {
  // Something started may make more things to start; a bound keeps a
  // component that spawns itself in Start from hanging the frame.
  for (int round = 0; round < 16 && !_pendingStart.empty(); ++round) {
    std::vector<Ref<Component>> pending;
    pending.swap(_pendingStart);
    for (auto& ref : pending) {
      Component* c = ref.Get();
      // One that is disabled or inactive now drops off the list; AwakeAndEnable queues it again
      // when it is next enabled.
      if (!c || c->_started || !c->_enabled || c->_destroyRequested || !c->_gameObject->ActiveInHierarchy()) continue;
      c->_started = true;
      c->Start();
    }
  }
}

void World::Frame(double realInterval) {
  _clock.BeginFrame(realInterval);
  _input->BeginFrame();
  RunPendingSceneLoad();
  SendStartupPause();
  // Start comes before a component's first FixedUpdate or Update, because ForEachLiveComponent
  // passes over those not started.
  FlushStarts();

  // May be 0 or several. Draining after each step keeps objects destroyed in one step out of the
  // next.
  int steps = _clock.TakeFixedSteps();
  for (int s = 0; s < steps; ++s) {
    ForEachLiveComponent([](Component& c) { c.FixedUpdate(); });
    _physics->Step(*this);
    DrainDestroys();
  }

  _ui->Dispatch();
  ForEachLiveComponent([](Component& c) { c.Update(); });
  _tweens->Update(_clock.DeltaTime(), _clock.UnscaledDeltaTime());
  DrainDestroys();

  _routines->ResumeFramePass();
  DrainDestroys();

  // Components enabled during the updates or by routines start here, so they get LateUpdate this
  // frame and their first Update in the next.
  FlushStarts();
  ForEachLiveComponent([](Component& c) { c.LateUpdate(); });
  DrainDestroys();

  // Before rendering, so an object whose delay has run out is not drawn once more.
  ProcessDelayedDestroys();
  DrainDestroys();

  if (OnRender) OnRender(*this);
  _routines->ResumeEndOfFrame();
  DrainDestroys();
  CompactObjects();
}

void World::CompactObjects() {
  // Erasing during a pass would shift the indexes it is using.
  if (_iterating > 0) return;
  std::erase_if(_objects, [](const auto& o) { return o == nullptr; });
}

// Returns null when no camera is both main and enabled.
Camera* World::MainCamera() const {
  for (Camera* c : FindObjectsOfType<Camera>())
    if (c->IsMain && c->Enabled()) return c;
  return nullptr;
}

// ------------------------------------------------------ application events

template <class F>
void World::ForEachEnabledComponent(F&& f) {
  ++_iterating;
  size_t count = _objects.size();
  for (size_t i = 0; i < count; ++i) {
    for (size_t j = 0;; ++j) {
      GameObject* o = _objects[i].get();
      if (!o || o->_destroyRequested || !o->IsLive()) break;
      if (j >= o->_components.size()) break;
      Component& c = *o->_components[j];
      // Unlike the frame passes this does not ask for _started, so a component that is enabled but
      // still waiting for Start gets the event.
      if (c._onEnableCalled && !c._destroyRequested) f(c);
    }
  }
  --_iterating;
  // Between frames nothing else ends the stage; sent from inside a frame, the
  // stage's own end takes care of it.
  if (_iterating == 0) DrainDestroys();
}

// Sent once per world, by the first scene load or the first Frame, whichever comes first. On a
// load it precedes SceneLoaded.
void World::SendStartupPause() {
  if (_startupPauseSent) return;
  _startupPauseSent = true;
  SendApplicationPause(false);
}

void World::SendApplicationPause(bool paused) {
  ForEachEnabledComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool focused) {
  ForEachEnabledComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void World::SendApplicationQuit() {
  ForEachEnabledComponent([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace Engine
