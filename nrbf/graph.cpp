/*
 * Builds class, string and array objects, setting just the fields each kind needs, and looks up
 * array items by index.
 */
#include "nrbf/graph.h"

#include <algorithm>
#include <utility>

namespace Nrbf {

Object Object::OfClass(size_t cls, size_t offset) {
  Object o;
  o.Kind = ObjectKind::Class;
  o.Class = cls;
  o.Offset = offset;
  return o;
}

Object Object::OfString(std::string text, size_t offset) {
  Object o;
  o.Kind = ObjectKind::String;
  o.Text = std::move(text);
  o.Offset = offset;
  return o;
}

Object Object::OfArray(ElementKind elements, size_t offset) {
  Object o;
  o.Kind = ObjectKind::Array;
  o.Elements = elements;
  o.Offset = offset;
  return o;
}

Value Object::ItemAt(uint32_t index) const {
  // The binary search needs Items sorted by ascending Index. With slots 0 and 5, index 3 lands on
  // 5 and gives Null.
  const auto it =
      std::lower_bound(Items.begin(), Items.end(), index, [](const Slot& s, uint32_t i) { return s.Index < i; });
  if (it == Items.end() || it->Index != index) return Value::Null();
  return it->Item;
}

}  // namespace Nrbf
