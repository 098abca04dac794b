#pragma once
// A multicast event: subscribers are called in subscription order. Copying an
// event yields one with no subscribers, so a copied template starts unwired.
#include <cstdint>
#include <functional>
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
    _handlers.push_back({id, std::move(handler)});
    return id;
  }
  void Remove(SubscriptionId id) {
    std::erase_if(_handlers, [id](const auto& h) { return h.first == id; });
  }
  void RemoveAll() { _handlers.clear(); }
  bool HasSubscribers() const { return !_handlers.empty(); }
  size_t Count() const { return _handlers.size(); }

  // Handlers may subscribe or unsubscribe while being called; the call goes to
  // the subscribers present when it began.
  void Invoke(Args... args) const {
    auto snapshot = _handlers;
    for (auto& h : snapshot) h.second(args...);
  }

 private:
  std::vector<std::pair<SubscriptionId, Handler>> _handlers;
  SubscriptionId _nextId = 0;
};

}  // namespace Engine
