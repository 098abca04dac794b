#pragma once
// Keeps a list of every living object of a type, so the renderer reaches
// them each frame without scanning the world or allocating. An object joins
// when made or copied and leaves when destroyed; order is not kept, but the
// creation serial is, for tie-breaks.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

// One count for every tracked type, so serials order objects of different
// types by creation too.
inline std::uint64_t NextTrackedSerial() {
  static std::uint64_t next = 0;
  return ++next;
}

template <class T>
class Tracked {
 public:
  static std::size_t LiveCount() { return List().size(); }
  // Objects still being made or destroyed are listed too; call this only
  // where none is (between frames).
  static T* LiveAt(std::size_t i) { return static_cast<T*>(List()[i]); }
  std::uint64_t CreationSerial() const { return _serial; }

 protected:
  Tracked() { Join(); }
  Tracked(const Tracked&) { Join(); }
  Tracked& operator=(const Tracked&) { return *this; }
  ~Tracked() {
    auto& list = List();
    Tracked* last = list.back();
    list[_index] = last;
    last->_index = _index;
    list.pop_back();
  }

 private:
  // Never freed, so objects that outlive static destruction can still leave.
  static std::vector<Tracked*>& List() {
    static auto* list = new std::vector<Tracked*>();
    return *list;
  }
  void Join() {
    _index = List().size();
    _serial = NextTrackedSerial();
    List().push_back(this);
  }

  std::size_t _index = 0;
  std::uint64_t _serial = 0;
};

}  // namespace Engine
