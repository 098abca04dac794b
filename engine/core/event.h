#pragma once
// A multicast event: subscribers are called in subscription order. Copying an
// event yields one with no subscribers, so a copied template starts unwired.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

using SubscriptionId = uint64_t;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  SubscriptionId Add(Handler handler) {
    SubscriptionId id = ++_nextId;
    _handlers.push_back({id, std::make_shared<Handler>(std::move(handler)), kPresent});
    return id;
  }
  void Remove(SubscriptionId id) {
    for (Entry& e : _handlers)
      if (e.id == id && e.removedAt == kPresent) e.removedAt = _calls;
    Sweep();
  }
  void RemoveAll() {
    for (Entry& e : _handlers)
      if (e.removedAt == kPresent) e.removedAt = _calls;
    Sweep();
  }
  bool HasSubscribers() const { return Count() > 0; }
  size_t Count() const {
    size_t n = 0;
    for (const Entry& e : _handlers) n += e.removedAt == kPresent;
    return n;
  }

  // Handlers may subscribe or unsubscribe while being called; the call goes to
  // the subscribers present when it began. Calling allocates nothing.
  void Invoke(Args... args) const {
    const uint64_t call = ++_calls;
    ++_running;
    const size_t count = _handlers.size();
    for (size_t i = 0; i < count; ++i) {
      if (_handlers[i].removedAt < call) continue;              // removed before this call began
      std::shared_ptr<Handler> handler = _handlers[i].handler;  // the list may grow meanwhile
      (*handler)(args...);
    }
    --_running;
    Sweep();
  }

 private:
  static constexpr uint64_t kPresent = std::numeric_limits<uint64_t>::max();
  struct Entry {
    SubscriptionId id;
    std::shared_ptr<Handler> handler;
    uint64_t removedAt;  // the number of calls begun when it was removed
  };
  void Sweep() const {
    if (_running == 0) std::erase_if(_handlers, [](const Entry& e) { return e.removedAt != kPresent; });
  }

  mutable std::vector<Entry> _handlers;
  SubscriptionId _nextId = 0;
  mutable uint64_t _calls = 0;
  mutable int _running = 0;
};

}  // namespace Engine
