#pragma once
// The world: every scene object, the frame loop in the engine's stage order,
// deferred destruction, scenes loaded by name, templates, the clock and the
// routines. One world runs one game; tests make a world each.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/audio_command.h"
#include "engine/core/clock.h"
#include "engine/core/component_list.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/routine_scheduler.h"

namespace Engine {

class Input;
class PhysicsWorld;
class UiDispatcher;
class Camera;
class TweenManager;
struct RenderRegistry;

using SceneBuilder = std::function<void(World&)>;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world most recently made and not yet gone; engine code without a
  // scene object at hand (single-instance lookups) reaches it here.
  static World* Current();

  // ---- objects
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // A template lives outside every scene: never awoken, updated or found,
  // and not destroyed by scene loads. Copy it with Instantiate.
  GameObject* CreateTemplate(std::string name);
  GameObject* FindTemplate(const std::string& name) const;
  // A copy of the hierarchy with every component's scene fields (see
  // scene_fields.h); references into the copied hierarchy lead to the copy.
  GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr, bool worldPositionStays = false);
  template <class T>
  T* Instantiate(const T* component, GameObject* parent = nullptr, bool worldPositionStays = false) {
    if (!component) return nullptr;
    GameObject* copy = Instantiate(component->gameObject(), parent, worldPositionStays);
    return copy ? copy->template GetComponent<T>() : nullptr;
  }
  // Destruction happens at the end of the current stage of the frame; until
  // then the object is found by every lookup.
  void Destroy(GameObject* object, float delaySeconds = 0);
  void Destroy(Component* component);
  void DestroyImmediate(GameObject* object);
  void DestroyImmediate(Component* component);
  void DontDestroyOnLoad(GameObject* object);

  template <class T>
  T* FindObjectOfType() const {
    for (auto& o : _objects)
      if (o && Findable(*o))
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (auto& o : _objects)
      if (o && Findable(*o))
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
  }
  GameObject* FindObject(const std::string& name) const;  // active, in creation order
  // Every object of the world, templates and inactive ones included, in
  // creation order; for tools that look ahead (what a template will show).
  template <class F>
  void ForEachObject(F&& f) const {
    for (auto& o : _objects)
      if (o && !o->_dying) f(static_cast<const GameObject&>(*o));
  }
  size_t ObjectCount() const;

  // ---- scenes
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const;
  // Carried out at the start of the next frame.
  void LoadScene(const std::string& name);
  const std::string& ActiveSceneName() const { return _activeSceneName; }
  std::vector<GameObject*> GetRootGameObjects() const;
  Event<const std::string&> SceneLoaded;
  Event<const std::string&> SceneUnloaded;

  // ---- the frame
  void Frame(double realInterval);
  Clock& Time() { return _clock; }
  const Clock& Time() const { return _clock; }
  RoutineScheduler& Routines() { return *_routines; }
  Input& GetInput() { return *_input; }
  PhysicsWorld& Physics() { return *_physics; }
  UiDispatcher& Ui() { return *_ui; }
  TweenManager& Tweens() { return *_tweens; }
  RenderRegistry& Rendering() { return *_render; }
  Camera* MainCamera() const;

  Vector2Int ScreenSize() const { return _screen; }
  void SetScreenSize(Vector2Int size) { _screen = size; }
  // Physical pixels per layout pixel.
  float PixelDensity() const { return _pixelDensity; }
  void SetPixelDensity(float density) { _pixelDensity = density; }

  // Sound requests made during the frame; the frame loop hands them to the
  // backend after the frame and empties the list.
  std::vector<AudioCommand>& AudioCommands() { return _audioCommands; }

  // Delivered between frames (the frame loop passes on what the backend
  // reports) to every enabled component of every active object, started or
  // not. The first frame sends pause(false) once by itself, right after the
  // Awake of the first scene's objects and before any Start.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();
  // Runs after the scene objects have drawn, before end-of-frame routines.
  std::function<void(World&)> OnRender;

  // Scene construction wraps creation so that Awake runs once everything of
  // the scene exists, as when a scene file is loaded. Every object the build
  // touches (made, activated, enabled or given a component) waits for the end.
  void BeginDeferredAwake();
  void EndDeferredAwake();

  // The next creation serial of this world (objects and components).
  uint64_t NextSerial() { return ++_serialCounter; }
  // Counts placement changes (see Transform::ChangedAt); the count now is
  // later than every change so far.
  uint64_t NextChange() { return ++_changeCounter; }
  uint64_t ChangeCount() const { return _changeCounter; }

 private:
  friend class GameObject;
  friend class Component;

  static constexpr int kPersistentScene = -1;
  static constexpr int kTemplateScene = -2;

  bool Findable(const GameObject& o) const;
  void Register(std::unique_ptr<GameObject> object);
  void OnAttached(Component& c);
  void ActivateTree(GameObject& root);
  void DeactivateTree(GameObject& root);
  void Defer(GameObject& o);
  void AwakeAndEnable(Component& c);
  void DisableComponent(Component& c);
  void EnableComponent(Component& c);
  void DestroyTrees(const std::vector<Ref<GameObject>>& roots);
  void DestroyComponentNow(Component& c);
  void FreeTree(GameObject& root);
  void DrainDestroys();
  void FlushStarts();
  void RunPendingSceneLoad();
  void ProcessDelayedDestroys();
  void RunStage(ComponentList& list, void (Component::*stage)());
  template <class F>
  void ForEachEnabledComponent(F&& f);
  void SendStartupPause();
  void CompactObjects();
  GameObject* CloneTree(const GameObject& original, GameObject* parent, RefRemap& remap,
                        std::vector<Component*>& copies);
  // Reusable node lists for tree walks; nested walks each get their own.
  std::vector<Ref<GameObject>>& BorrowNodes();
  void ReturnNodes();

  Clock _clock;
  std::unique_ptr<RoutineScheduler> _routines;
  std::unique_ptr<Input> _input;
  std::unique_ptr<PhysicsWorld> _physics;
  std::unique_ptr<UiDispatcher> _ui;
  std::unique_ptr<TweenManager> _tweens;
  std::unique_ptr<RenderRegistry> _render;
  Vector2Int _screen{1080, 1920};
  uint64_t _serialCounter = 0;
  uint64_t _changeCounter = 0;
  float _pixelDensity = 1;
  std::vector<AudioCommand> _audioCommands;
  bool _startupPauseSent = false;

  std::vector<std::unique_ptr<GameObject>> _objects;  // creation order
  // The components of each per-frame stage, enabled on active objects.
  ComponentList _fixedUpdates, _updates, _lateUpdates;
  std::vector<Ref<GameObject>> _destroyQueue, _draining;
  std::vector<Ref<Component>> _componentDestroyQueue, _drainingComponents;
  struct DelayedDestroy {
    Ref<GameObject> object;
    double deadline;
  };
  std::vector<DelayedDestroy> _delayedDestroys;
  std::vector<Ref<Component>> _pendingStart, _starting;
  int _deferDepth = 0;
  std::vector<Ref<GameObject>> _deferred;
  std::vector<std::unique_ptr<std::vector<Ref<GameObject>>>> _nodeLists;  // stable addresses
  size_t _nodeListsInUse = 0;
  int _iterating = 0;
  bool _inFrame = false;  // inside Frame: the stages end their own destroys
  size_t _freedSinceCompact = 0;
  bool _shuttingDown = false;

  std::unordered_map<std::string, SceneBuilder> _scenes;
  std::string _pendingScene;
  bool _hasPendingScene = false;
  int _activeScene = 0;
  int _sceneCounter = 0;
  std::string _activeSceneName;
  World* _previousCurrent = nullptr;
};

}  // namespace Engine
