#pragma once
// The event of a scene element, such as a button's click. Listeners wired as
// part of the scene are persistent: a target object and one of its public
// methods, plain data that goes with template copies (the target remapped
// like any scene reference). Listeners added in code are run-time ones and
// are never copied. Persistent listeners run first, then run-time ones, each
// in the order added.
//
//   close->OnClick.AddPersistent<&Popup::Close>(popup);
//   close->OnClick.Add([] { ... });
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/ref_remap.h"

namespace Engine {

namespace detail {
template <auto Method>
struct MethodClass;
template <class T, class... A, void (T::*Method)(A...)>
struct MethodClass<Method> {
  using Type = T;
};
}  // namespace detail

template <class... Args>
class SceneEvent {
 public:
  using Handler = std::function<void(Args...)>;

  SceneEvent() = default;
  // A copy carries the persistent listeners only.
  SceneEvent(const SceneEvent& o) : _persistent(o._persistent) {}
  SceneEvent& operator=(const SceneEvent& o) {
    _persistent = o._persistent;
    return *this;
  }

  template <auto Method>
  void AddPersistent(typename detail::MethodClass<Method>::Type* target) {
    using T = typename detail::MethodClass<Method>::Type;
    _persistent.push_back(
        {Ref<Object>(target), [](Object& o, Args... args) { (static_cast<T&>(o).*Method)(args...); }});
  }
  size_t PersistentCount() const { return _persistent.size(); }

  SubscriptionId Add(Handler handler) { return _runtime.Add(std::move(handler)); }
  void Remove(SubscriptionId id) { _runtime.Remove(id); }
  // Removes the run-time listeners; the persistent ones are part of the scene.
  void RemoveAll() { _runtime.RemoveAll(); }
  size_t Count() const { return _persistent.size() + _runtime.Count(); }
  bool HasSubscribers() const { return Count() > 0; }

  // A persistent listener whose target is gone is skipped.
  void Invoke(Args... args) const {
    const size_t count = _persistent.size();
    for (size_t i = 0; i < count && i < _persistent.size(); ++i) {
      const Persistent listener = _persistent[i];
      if (Object* target = listener.target.Get()) listener.call(*target, args...);
    }
    _runtime.Invoke(args...);
  }

  void RemapRefs(const RefRemap& remap) {
    for (Persistent& p : _persistent) remap(p.target);
  }

 private:
  struct Persistent {
    Ref<Object> target;
    void (*call)(Object&, Args...);
  };
  std::vector<Persistent> _persistent;
  Event<Args...> _runtime;
};

}  // namespace Engine
