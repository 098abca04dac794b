#pragma once
// A component's scene fields: what a scene file would hold for it. Each
// component type lists them once, and template copies use that one list both
// to carry the values over and to point references into the copied hierarchy
// at the copies, so a field cannot be copied and forgotten in the remap.
//
//   class Cell : public Engine::ComponentOf<Cell> {
//    public:
//     Engine::Ref<Engine::SpriteRenderer> Renderer;
//     Type CellType = Type::STATIC;
//     static constexpr auto SceneFields = Engine::Fields(&Cell::Renderer, &Cell::CellType);
//   };
//
// A type that derives from another component starts its list with its base's
// (Engine::Fields(Cell::SceneFields, &Number::TextRenderer)); one that lists
// nothing has its base's fields. Everything not listed is run-time state: a
// copy starts it at its default.
#include <cstddef>
#include <ranges>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/ref_remap.h"

namespace Engine {

namespace detail {
template <class T>
struct IsTuple : std::false_type {};
template <class... T>
struct IsTuple<std::tuple<T...>> : std::true_type {};

template <class T>
constexpr auto AsTuple(T item) {
  if constexpr (IsTuple<T>::value)
    return item;
  else
    return std::tuple<T>(item);
}
}  // namespace detail

// Member pointers, and the lists of base types, flattened into one list.
template <class... Items>
constexpr auto Fields(Items... items) {
  return std::tuple_cat(detail::AsTuple(items)...);
}

// Points a field's references into the copied hierarchy at the copies:
// a reference, a scene event's targets, or a fixed array of references.
// Fields without references are left alone.
template <class T>
void RemapSceneField(T& field, const RefRemap& remap) {
  if constexpr (requires { remap(field); }) {
    remap(field);
  } else if constexpr (requires { field.RemapRefs(remap); }) {
    field.RemapRefs(remap);
  } else if constexpr (std::ranges::range<T>) {
    if constexpr (requires(std::ranges::range_reference_t<T> item) { remap(item); })
      for (auto& item : field) remap(item);
  }
}

// Whether `fields` begins with every entry of `base` (a derived list that
// forgot its base's fields would silently drop them from copies).
template <class Fields, class BaseFields>
constexpr bool StartsWith(const Fields& fields, const BaseFields& base) {
  constexpr size_t n = std::tuple_size_v<BaseFields>;
  if constexpr (n > std::tuple_size_v<Fields>) {
    return false;
  } else {
    return [&]<size_t... I>(std::index_sequence<I...>) {
      if constexpr (!(std::is_same_v<std::tuple_element_t<I, Fields>, std::tuple_element_t<I, BaseFields>> && ...))
        return false;
      else
        return ((std::get<I>(fields) == std::get<I>(base)) && ...);
    }
    (std::make_index_sequence<n>{});
  }
}

}  // namespace Engine
