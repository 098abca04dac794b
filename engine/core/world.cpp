/*
 * Owns the objects and drives them from Awake to being freed, one Frame at a time. Work that
 * callbacks ask for passes through queues: a build holds back the objects it touches until its
 * outermost end, enabled components wait in _pendingStart for FlushStarts, and Destroy waits for
 * DrainDestroys. Freeing an object leaves a null slot in _objects, so loops by index keep their
 * place, and CompactObjects closes the gaps at the end of a frame. The queues and node lists hold
 * Ref, which reads as null once its target is gone.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/ref_remap.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/render_registry.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_dispatcher.h"

namespace Engine {
namespace {
// Worlds nest: each keeps the one before it in _previousCurrent and puts it back when destroyed,
// so nested worlds must be destroyed in reverse order of creation.
World* gCurrent = nullptr;

// Lists a subtree in pre-order, leaving out the branches `skip` says.
template <class Skip>
void CollectTree(GameObject& root, std::vector<Ref<GameObject>>& out, Skip skip) {
  out.emplace_back(&root);
  for (GameObject* c : root.Children())
    if (!skip(*c)) CollectTree(*c, out, skip);
}
bool Inactive(const GameObject& o) { return !o.ActiveInHierarchy(); }
bool Nothing(const GameObject&) { return false; }
}  // namespace

World::World()
    : _routines(std::make_unique<RoutineScheduler>(_clock)),
      _input(std::make_unique<Input>()),
      _physics(std::make_unique<PhysicsWorld>()),
      _ui(std::make_unique<UiDispatcher>(*this)),
      _tweens(std::make_unique<TweenManager>()),
      _render(std::make_unique<RenderRegistry>()) {
  _tweens->SetErrorSink([](std::string_view message) { Log::Error(std::string(message)); });
  _previousCurrent = gCurrent;
  gCurrent = this;
}

World::~World() {
  _shuttingDown = true;  // nothing new starts from here on
  // Tweens go first, while what their kill callbacks touch still exists; then
  // the routines, while their owners still exist (a routine's locals may use
  // the owner as they are destroyed); the objects last.
  _tweens->KillAll();
  _routines->StopAllForShutdown();
  _objects.clear();
  if (gCurrent == this) gCurrent = _previousCurrent;
}

World* World::Current() { return gCurrent; }

// Scratch lists are handed out like a stack, so a callback that destroys or activates something in
// the middle of a walk gets a list of its own. They are held by pointer because growing _nodeLists
// must not move a list still in use. Each borrow needs one ReturnNodes, the latest borrowed first.
std::vector<Ref<GameObject>>& World::BorrowNodes() {
  if (_nodeListsInUse == _nodeLists.size()) _nodeLists.push_back(std::make_unique<std::vector<Ref<GameObject>>>());
  auto& list = *_nodeLists[_nodeListsInUse++];
  list.clear();
  return list;
}

void World::ReturnNodes() { --_nodeListsInUse; }

// ---------------------------------------------------------------- objects

void World::Register(std::unique_ptr<GameObject> object) {
  // FreeTree finds the slot to reset by this index, so it must match the object's place in
  // _objects; CompactObjects rewrites it when objects move.
  object->_index = _objects.size();
  if (_deferDepth > 0) Defer(*object);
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

GameObject* World::CreateTemplate(std::string name) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = object.get();
  raw->_scene = kTemplateScene;
  raw->_inTemplate = true;
  // Fills the slot without Register, so a template made during a build is not queued for waking.
  object->_index = _objects.size();
  _objects.push_back(std::move(object));
  return raw;
}

GameObject* World::FindTemplate(const std::string& name) const {
  for (auto& o : _objects)
    if (o && !o->_parent && o->_scene == kTemplateScene && o->Name() == name) return o.get();
  return nullptr;
}

bool World::Findable(const GameObject& o) const { return !o._inTemplate && o._activeInHierarchy; }

GameObject* World::FindObject(const std::string& name) const {
  for (auto& o : _objects)
    if (o && Findable(*o) && o->Name() == name) return o.get();
  return nullptr;
}

size_t World::ObjectCount() const {
  return static_cast<size_t>(
      std::count_if(_objects.begin(), _objects.end(), [](const auto& o) { return o != nullptr; }));
}

// ------------------------------------------------------------- activation

void World::Defer(GameObject& o) {
  // The flag keeps an object in the queue once, at the place of its first touch, however many
  // components the build attaches to it.
  if (o._deferred) return;
  o._deferred = true;
  _deferred.emplace_back(&o);
}

void World::OnAttached(Component& c) {
  GameObject& o = *c._gameObject;
  // Nothing is lost by returning here: ActivateTree wakes the components of an inactive object
  // when it becomes active.
  if (o._inTemplate || !o._activeInHierarchy) return;
  if (_deferDepth > 0) {
    Defer(o);
    return;
  }
  AwakeAndEnable(c);
}

// Can be called again on the same component: _awoken and _onEnableCalled let each step run once
// per life or per enabling. Awake runs even for a disabled component, while the rest waits until
// it is enabled.
void World::AwakeAndEnable(Component& c) {
  if (c._destroyRequested) return;
  if (!c._awoken) {
    c._awoken = true;
    c.Awake();
  }
  GameObject& o = *c._gameObject;
  // Tested after Awake because Awake itself may disable or destroy the component, or deactivate
  // its object. Setting _onEnableCalled before the calls below makes a nested call stop here.
  if (!c._enabled || c._onEnableCalled || c._destroyRequested || !o._activeInHierarchy || o._inTemplate) return;
  c._onEnableCalled = true;
  c.JoinSystems();
  if (c._stages & kFixedUpdateStage) _fixedUpdates.Add(c);
  if (c._stages & kUpdateStage) _updates.Add(c);
  if (c._stages & kLateUpdateStage) _lateUpdates.Add(c);
  c.OnEnable();
  // A component disabled and enabled again before the flush is queued twice; FlushStarts skips the
  // second entry because _started is set by then.
  if (!c._started) _pendingStart.emplace_back(&c);
}

void World::EnableComponent(Component& c) {
  if (_deferDepth > 0) {
    Defer(*c._gameObject);
    return;
  }
  AwakeAndEnable(c);
}

void World::DisableComponent(Component& c) {
  if (!c._onEnableCalled) return;
  // Cleared before OnDisable, so a nested call returns at once. The order mirrors enabling:
  // systems are joined before OnEnable and left after OnDisable, so both callbacks run while the
  // component is still in them. Its routines keep running; DeactivateTree and the destroy paths
  // stop those.
  c._onEnableCalled = false;
  if (c._stages & kFixedUpdateStage) _fixedUpdates.Remove(c);
  if (c._stages & kUpdateStage) _updates.Remove(c);
  if (c._stages & kLateUpdateStage) _lateUpdates.Remove(c);
  c.OnDisable();
  c.LeaveSystems();
}

void World::ActivateTree(GameObject& root) {
  if (_deferDepth > 0) {
    // The whole subtree joins at the end of the build.
    auto& nodes = BorrowNodes();
    CollectTree(root, nodes, Inactive);
    for (auto& ref : nodes) Defer(*ref.Get());
    ReturnNodes();
    return;
  }
  auto& nodes = BorrowNodes();
  CollectTree(root, nodes, Inactive);
  for (auto& ref : nodes) {
    GameObject* o = ref.Get();
    // An earlier callback in this loop may have freed, deactivated or moved this object, so its
    // state is read again.
    if (!o || !o->_activeInHierarchy || o->_inTemplate) continue;
    // Goes by index and reads the size on each turn because an Awake may add components, which can
    // reallocate the vector.
    for (size_t i = 0; i < o->_components.size(); ++i) AwakeAndEnable(*o->_components[i]);
  }
  ReturnNodes();
}

void World::DeactivateTree(GameObject& root) {
  auto& nodes = BorrowNodes();
  // Takes inactive branches too, since a component there may still own a running routine;
  // DisableComponent does nothing for one that is not enabled.
  CollectTree(root, nodes, Nothing);
  for (auto& ref : nodes) {
    GameObject* o = ref.Get();
    if (!o) continue;
    for (size_t i = 0; i < o->_components.size(); ++i) {
      Component& c = *o->_components[i];
      DisableComponent(c);
      _routines->StopOwnedBy(&c);
    }
  }
  ReturnNodes();
}

void World::BeginDeferredAwake() { ++_deferDepth; }

void World::EndDeferredAwake() {
  // Builds nest, for example an Instantiate inside a scene builder; the inner end returns here and
  // the outermost one wakes everything.
  if (--_deferDepth > 0) return;
  // In the order the build touched them; what their Awakes make is awoken at once.
  std::vector<Ref<GameObject>> touched;
  // The queue is emptied and the flags cleared before the first Awake, so a build started by an
  // Awake can queue the same objects again in a fresh list.
  touched.swap(_deferred);
  for (auto& ref : touched)
    if (GameObject* o = ref.Get()) o->_deferred = false;
  for (auto& ref : touched) {
    GameObject* o = ref.Get();
    if (!o || !o->_activeInHierarchy || o->_inTemplate) continue;
    for (size_t i = 0; i < o->_components.size(); ++i) AwakeAndEnable(*o->_components[i]);
  }
}

// ------------------------------------------------------------- templates

GameObject* World::CloneTree(const GameObject& original, GameObject* parent, RefRemap& remap,
                             std::vector<Component*>& copies) {
  GameObject* copy = CreateObject(original.Name(), parent);
  copy->_activeSelf = original._activeSelf;
  copy->RefreshHierarchy();
  copy->transform().SetLocalPosition(original.transform().LocalPosition());
  copy->transform().SetLocalScale(original.transform().LocalScale());
  // References are not remapped during the walk, since a field may point at a node that is cloned
  // later. The map is complete when the outermost call returns, and Instantiate applies it then.
  remap.Add(&original, copy);
  for (auto& c : original._components) {
    if (c->_destroyed) continue;
    std::unique_ptr<Component> cc = c->Clone();
    // Written straight to the field, so copying a disabled component runs no callbacks.
    cc->_enabled = c->_enabled;
    remap.Add(c.get(), cc.get());
    copies.push_back(cc.get());
    copy->Attach(std::move(cc));
  }
  for (GameObject* child : original._children) CloneTree(*child, copy, remap, copies);
  return copy;
}

GameObject* World::Instantiate(const GameObject* original, GameObject* parent, bool worldPositionStays) {
  if (!original) return nullptr;
  // Holds back Awake until references are remapped and the copy has its final parent and
  // placement, so callbacks see the finished tree.
  BeginDeferredAwake();
  RefRemap remap;
  std::vector<Component*> copies;
  // Cloned without a parent first: if parent lies inside the original, the walk would otherwise
  // meet the copy among the children it is copying.
  GameObject* copy = CloneTree(*original, nullptr, remap, copies);
  copy->SetName(original->Name() + "(Clone)");
  for (Component* c : copies) c->RemapSceneFields(remap);
  if (parent) {
    // Take an original at local x 3 under a parent at 10 with scale 2, so at world x 16. With
    // worldPositionStays the copy is put at 16 before it is attached and stays there. Without it
    // the copy keeps local 3, which is world 8 under a new parent at 5 with scale 1. With no
    // parent it lands at 16.
    if (worldPositionStays) {
      copy->transform().SetPosition(original->transform().Position());
      copy->transform().SetLocalScale(original->transform().LossyScale());
    }
    copy->SetParent(parent, worldPositionStays);
  } else {
    copy->transform().SetLocalPosition(original->transform().Position());
    copy->transform().SetLocalScale(original->transform().LossyScale());
  }
  EndDeferredAwake();
  return copy;
}

// ------------------------------------------------------------ destruction

void World::Destroy(GameObject* object, float delaySeconds) {
  if (!object || object->_destroyRequested) return;
  if (delaySeconds > 0) {
    // _destroyRequested stays unset while the delay runs, so the object keeps updating and a plain
    // Destroy can still come first; the entry is dropped once its object is gone.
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

void World::DestroyImmediate(GameObject* object) {
  // Tests _dying and not _destroyRequested, so an object already waiting in the queue can still be
  // destroyed now. Its queue entry then reads as null and is skipped.
  if (!object || object->_dying) return;
  DestroyTrees({Ref<GameObject>(object)});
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
  // Together with _destroyed, set before the callback, this gives OnDestroy once even if OnDestroy
  // asks for the destruction again. A component that never had Awake gets no OnDestroy.
  bool first = !c._destroyed;
  c._destroyed = true;
  if (wasAwoken && first) c.OnDestroy();
  _routines->StopOwnedBy(&c);
  _componentDestroyQueue.emplace_back(&c);
}

void World::DestroyTrees(const std::vector<Ref<GameObject>>& roots) {
  // Callbacks run tree by tree (OnDisable of the whole tree, then OnDestroy);
  // unlinking and freeing happen once for the whole batch, so destroying
  // many objects costs time in proportion to their number.
  auto& nodes = BorrowNodes();
  for (const Ref<GameObject>& rootRef : roots) {
    GameObject* root = rootRef.Get();
    if (!root || root->_dying) continue;
    // One list collects the nodes of the whole batch; the loops below start at first to cover this
    // root's tree alone.
    const size_t first = nodes.size();
    // A branch already dying belongs to an earlier root of this batch.
    CollectTree(*root, nodes, [](const GameObject& o) { return o._dying; });
    // The whole tree is marked before its first callback, so a DestroyImmediate from a callback on
    // one of these nodes returns without doing anything.
    for (size_t i = first; i < nodes.size(); ++i) {
      nodes[i]->_dying = true;
      nodes[i]->_destroyRequested = true;
    }
    for (size_t i = first; i < nodes.size(); ++i)
      if (GameObject* o = nodes[i].Get())
        for (size_t k = 0; k < o->_components.size(); ++k) DisableComponent(*o->_components[k]);
    for (size_t i = first; i < nodes.size(); ++i)
      if (GameObject* o = nodes[i].Get())
        for (size_t k = 0; k < o->_components.size(); ++k) {
          Component& c = *o->_components[k];
          c._destroyRequested = true;
          if (c._awoken && !c._destroyed) {
            c._destroyed = true;
            c.OnDestroy();
          }
        }
    // Comes after the callbacks so that a routine started by OnDisable or OnDestroy for one of
    // these components is stopped as well.
    for (size_t i = first; i < nodes.size(); ++i)
      if (GameObject* o = nodes[i].Get())
        for (auto& c : o->_components) _routines->StopOwnedBy(c.get());
  }
  // No callbacks from here on: plain pointers stay valid until the frees.
  std::erase_if(nodes, [](const Ref<GameObject>& r) { return !r; });
  for (auto& ref : nodes) {
    GameObject* o = ref.Get();
    // Surviving parents are only flagged here and pruned once in the next loop: a parent that
    // loses 500 children gets one pass over its list, not 500.
    if (o->_parent && !o->_parent->_dying) o->_parent->_pruneDying = true;
    // A child a callback hung under a dying object goes on its own, next.
    std::erase_if(o->_children, [this](GameObject* child) {
      if (child->_dying) return false;
      child->_parent = nullptr;
      child->_transform.ParentChanged();
      child->_scene = _activeScene;
      Destroy(child);
      return true;
    });
  }
  for (auto& ref : nodes) {
    GameObject* parent = ref->_parent;
    if (!parent || !parent->_pruneDying) continue;
    parent->_pruneDying = false;
    std::erase_if(parent->_children, [](GameObject* c) { return c->_dying; });
  }
  // Starts from the tops of the dying trees; FreeTree takes everything below them. Nodes freed
  // that way read as null when the loop reaches them, and one whose parent is also dying waits for
  // that parent.
  for (auto& ref : nodes)
    if (GameObject* o = ref.Get(); o && (!o->_parent || !o->_parent->_dying)) FreeTree(*o);
  ReturnNodes();
}

void World::FreeTree(GameObject& root) {
  // Children first, so no destructor sees a freed parent.
  for (GameObject* child : root._children) FreeTree(*child);
  _objects[root._index].reset();
  ++_freedSinceCompact;
}

void World::DrainDestroys() {
  // Repeats because OnDisable and OnDestroy may queue more. The queues are swapped out first, so
  // new requests go to a list that is not being walked.
  while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
    _draining.swap(_destroyQueue);
    if (!_draining.empty()) DestroyTrees(_draining);
    _draining.clear();
    _drainingComponents.swap(_componentDestroyQueue);
    for (auto& ref : _drainingComponents) {
      Component* c = ref.Get();
      if (!c) continue;
      // A component from DestroyImmediate has had its callbacks already and is here just to be
      // erased from its object, which frees it.
      if (!c->_destroyed) DestroyComponentNow(*c);
      auto& list = c->_gameObject->_components;
      list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }), list.end());
    }
    _drainingComponents.clear();
    // DestroyComponentNow queues the component again; those are gone now.
    std::erase_if(_componentDestroyQueue, [](const Ref<Component>& r) { return !r; });
  }
}

void World::ProcessDelayedDestroys() {
  if (_delayedDestroys.empty()) return;
  double now = _clock.Time();
  std::erase_if(_delayedDestroys, [&](const DelayedDestroy& d) {
    if (!d.object) return true;
    // The small margin lets a deadline that rounding put a hair past the current time count as
    // reached. Destroy only queues the object, so a DrainDestroys must follow this pass, as it
    // does in Frame.
    if (d.deadline > now + 1e-9) return false;
    Destroy(d.object.Get());
    return true;
  });
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object || object->_inTemplate) return;
  if (object->_parent) {
    Log::Warning("Only a root object can be kept across scene loads: '" + object->Name() + "' has a parent.");
    return;
  }
  // A scene load destroys the roots that carry the active scene's number; with this number the
  // root is passed over, and its children stay with it.
  object->_scene = kPersistentScene;
}

// ----------------------------------------------------------------- scenes

void World::RegisterScene(const std::string& name, SceneBuilder builder) { _scenes[name] = std::move(builder); }

bool World::HasScene(const std::string& name) const { return _scenes.count(name) > 0; }

// Only records the name, so the running frame finishes in the current scene; the load happens
// early in the next Frame. Of several calls before that, the last wins.
void World::LoadScene(const std::string& name) {
  _pendingScene = name;
  _hasPendingScene = true;
}

std::vector<GameObject*> World::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (auto& o : _objects)
    if (o && !o->_parent && o->_scene == _activeScene && !o->_dying) roots.push_back(o.get());
  return roots;
}

void World::RunPendingSceneLoad() {
  if (!_hasPendingScene) return;
  // Cleared before anything runs, so a LoadScene from a callback or the builder is kept for the
  // following frame.
  _hasPendingScene = false;
  std::string name = std::move(_pendingScene);
  auto it = _scenes.find(name);
  if (it == _scenes.end()) {
    Log::Error("There is no scene named '" + name + "'; staying in the current one.");
    return;
  }
  std::string old = _activeSceneName;
  std::vector<Ref<GameObject>> roots;
  for (GameObject* root : GetRootGameObjects()) roots.emplace_back(root);
  DestroyTrees(roots);
  DrainDestroys();
  if (!old.empty()) SceneUnloaded.Invoke(old);
  // Must change before the builder runs: CreateObject stamps new objects with this number, and the
  // next load finds them by it.
  _activeScene = ++_sceneCounter;
  _activeSceneName = name;
  BeginDeferredAwake();
  it->second(*this);
  EndDeferredAwake();
  SendStartupPause();
  SceneLoaded.Invoke(name);
}

// ------------------------------------------------------------------ frame

void World::RunStage(ComponentList& list, void (Component::*stage)()) {
  list.ForEach([stage](Component& c) {
    // Asked to be destroyed: alive until the stage ends, but done updating.
    if (!c._started || c._destroyRequested || c._gameObject->_destroyRequested) return;
    (c.*stage)();
  });
}

void World::FlushStarts() {
  // Something started may make more things to start; a bound keeps a
  // component that spawns itself in Start from hanging the frame.
  for (int round = 0; round < 16 && !_pendingStart.empty(); ++round) {
    // Components enabled by a Start go to _pendingStart and get the next round. What is left after
    // 16 rounds waits for the next flush.
    _starting.swap(_pendingStart);
    for (size_t i = 0; i < _starting.size(); ++i) {
      Component* c = _starting[i].Get();
      // A component that is disabled or inactive now is dropped from the queue; enabling it again
      // queues it again, since _started is still false.
      if (!c || c->_started || !c->_enabled || c->_destroyRequested || !c->_gameObject->_activeInHierarchy) continue;
      c->_started = true;
      c->Start();
    }
    _starting.clear();
  }
}

void World::Frame(double realInterval) {
  _inFrame = true;
  _clock.BeginFrame(realInterval);
  _input->BeginFrame();
  // Comes before the scene load and the starts, so an object destroyed between frames gets neither
  // a Start nor an update.
  DrainDestroys();  // asked for between frames: gone before any stage runs
  RunPendingSceneLoad();
  SendStartupPause();
  FlushStarts();

  int steps = _clock.TakeFixedSteps();
  // May run zero or several times in a frame, depending on the clock. Draining on both sides of
  // the routines keeps objects destroyed by FixedUpdate or physics from them, and those the
  // routines destroy from the next step.
  for (int s = 0; s < steps; ++s) {
    _clock.BeginFixedStep();
    RunStage(_fixedUpdates, &Component::FixedUpdate);
    _physics->Step(*this);
    DrainDestroys();
    _routines->ResumeAfterFixedStep();
    DrainDestroys();
    _clock.EndFixedStep();
  }

  _ui->Dispatch();
  RunStage(_updates, &Component::Update);
  _tweens->Update(_clock.DeltaTime(), _clock.UnscaledDeltaTime());
  DrainDestroys();

  _routines->ResumeFramePass();
  DrainDestroys();

  // Components made since the first flush, by Update, a tween or a routine, start here and get
  // LateUpdate in this frame; their first Update comes in the next.
  FlushStarts();
  RunStage(_lateUpdates, &Component::LateUpdate);
  DrainDestroys();

  ProcessDelayedDestroys();
  DrainDestroys();

  if (OnRender) OnRender(*this);
  _routines->ResumeEndOfFrame();
  DrainDestroys();
  _inFrame = false;
  CompactObjects();
}

void World::CompactObjects() {
  // Indices must hold still while ForEachEnabledComponent is walking the vector.
  if (_iterating > 0 || _freedSinceCompact == 0) return;
  _freedSinceCompact = 0;
  size_t kept = 0;
  // Moves survivors down in their order: slots A, null, B become A, B, and B's index goes from 2
  // to 1.
  for (size_t i = 0; i < _objects.size(); ++i) {
    if (!_objects[i]) continue;
    if (kept != i) _objects[kept] = std::move(_objects[i]);
    _objects[kept]->_index = kept;
    ++kept;
  }
  _objects.resize(kept);
}

Camera* World::MainCamera() const {
  Camera* main = nullptr;
  _render->Cameras.ForEach([&](Component& c) {
    auto& camera = static_cast<Camera&>(c);
    // The first camera in list order that is marked main wins; with none marked the result is
    // null.
    if (!main && camera.IsMain) main = &camera;
  });
  return main;
}

// ------------------------------------------------------ application events

template <class F>
void World::ForEachEnabledComponent(F&& f) {
  ++_iterating;
  // The count is taken once, so objects created by the callbacks are not visited. The object is
  // looked up again for each component because a callback may destroy it or make _objects
  // reallocate.
  size_t count = _objects.size();
  for (size_t i = 0; i < count; ++i) {
    for (size_t j = 0;; ++j) {
      GameObject* o = _objects[i].get();
      if (!o || o->_destroyRequested || o->_inTemplate || !o->_activeInHierarchy) break;
      if (j >= o->_components.size()) break;
      Component& c = *o->_components[j];
      if (c._onEnableCalled && !c._destroyRequested) f(c);
    }
  }
  --_iterating;
  // Between frames nothing else ends the stage; sent from inside a frame, the
  // stage's own end takes care of it.
  if (_iterating == 0 && !_inFrame) DrainDestroys();
}

void World::SendStartupPause() {
  if (_startupPauseSent) return;
  // Set before sending, so the message goes out once per world: at the end of the first scene
  // load, or from Frame when there was none.
  _startupPauseSent = true;
  SendApplicationPause(false);
  DrainDestroys();  // nothing else ends this moment of start-up
}

void World::SendApplicationPause(bool paused) {
  // Tweens are switched first, so a component that starts or queries one in its callback finds the
  // manager already in the new state.
  _tweens->SetApplicationPaused(paused);
  ForEachEnabledComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool focused) {
  ForEachEnabledComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void World::SendApplicationQuit() {
  ForEachEnabledComponent([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace Engine
