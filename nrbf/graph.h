#pragma once
// An object graph of schema classes, strings and arrays: what the reader
// produces and the writer consumes. Identity is the index in Graph::Objects,
// so two fields holding the same index share one instance, as in .NET.
// Members, slots and text live in three pools of the graph, so a graph of
// thousands of objects is a handful of allocations; the text of a graph read
// from a stream stays in the stream (Graph::Source) instead of being copied.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "nrbf/bit_cast.h"

namespace Nrbf {

enum class ValueKind : unsigned char { Null, Int32, Boolean, Single, Object, OtherPrimitive };

struct Value {
  ValueKind Kind = ValueKind::Null;
  // Int32 and Boolean payload, or a Single's raw bits (NaN payloads survive).
  uint32_t Bits = 0;
  // For Kind Object: the index in Graph::Objects (the reader uses the object id
  // until every record is read).
  uint32_t Object = 0;
  // Where the value was read, for error messages; 0 for values built in memory.
  uint32_t Offset = 0;

  static Value Null() { return {}; }
  static Value OfInt32(int32_t v) { return {ValueKind::Int32, static_cast<uint32_t>(v), 0, 0}; }
  static Value OfBoolean(bool v) { return {ValueKind::Boolean, v ? 1u : 0u, 0, 0}; }
  static Value OfSingle(float v) { return {ValueKind::Single, BitCast<uint32_t>(v), 0, 0}; }
  static Value OfObject(uint32_t index) { return {ValueKind::Object, 0, index, 0}; }

  int32_t AsInt32() const { return static_cast<int32_t>(Bits); }
  bool AsBoolean() const { return Bits != 0; }
  float AsSingle() const { return BitCast<float>(Bits); }
};

enum class ObjectKind : unsigned char { Class, String, Array };

// What an array's slots may hold.
enum class ElementKind : unsigned char {
  String,     // string[]
  Class,      // instances of Object::Class
  Any,        // object[]: strings, class instances, boxed primitives
  Primitive,  // raw primitive values; read but not kept (no profile field holds one)
};

// One non-null array slot. Arrays keep only these, so a long run of nulls
// costs nothing however long it claims to be.
struct Slot {
  uint32_t Index = 0;
  Value Item;
};

struct Object {
  ObjectKind Kind = ObjectKind::Class;
  ElementKind Elements = ElementKind::Any;  // arrays
  bool InSource = false;                    // strings: the text is in Graph::Source, not Graph::Text
  uint32_t Class = 0;                       // class objects: their class; Class arrays: the element class
  uint32_t Length = 0;                      // arrays: the number of slots
  uint32_t Offset = 0;                      // where its record starts; 0 for objects built in memory
  // Its members (class objects: one per schema field, in schema order), its
  // non-null slots (arrays: by ascending index) or its text (strings: UTF-8),
  // as a range of the graph's pools.
  uint32_t First = 0;
  uint32_t Count = 0;
};

struct Graph {
  std::vector<Object> Objects;
  std::vector<Value> Values;
  std::vector<Slot> Slots;
  std::string Text;
  // The stream a reader made the graph from; it must outlive the graph.
  std::string_view Source;
  uint32_t Root = 0;

  // Each adds an object and returns its index. Members and items can be given
  // later, once, with SetMembers and SetItems.
  uint32_t AddClass(uint32_t cls, uint32_t offset = 0) {
    return Add({ObjectKind::Class, ElementKind::Any, false, cls, 0, offset, 0, 0});
  }
  uint32_t AddString(std::string_view text, uint32_t offset = 0) {
    const auto first = static_cast<uint32_t>(Text.size());
    Text.append(text);
    return Add({ObjectKind::String, ElementKind::Any, false, 0, 0, offset, first, static_cast<uint32_t>(text.size())});
  }
  // A string whose text is bytes [first, first + count) of Source.
  uint32_t AddSourceString(uint32_t first, uint32_t count, uint32_t offset) {
    return Add({ObjectKind::String, ElementKind::Any, true, 0, 0, offset, first, count});
  }
  uint32_t AddArray(ElementKind elements, uint32_t length, uint32_t offset = 0) {
    return Add({ObjectKind::Array, elements, false, 0, length, offset, 0, 0});
  }
  void SetMembers(uint32_t object, std::span<const Value> members) {
    Objects[object].First = static_cast<uint32_t>(Values.size());
    Objects[object].Count = static_cast<uint32_t>(members.size());
    Values.insert(Values.end(), members.begin(), members.end());
  }
  void SetItems(uint32_t object, std::span<const Slot> items) {
    Objects[object].First = static_cast<uint32_t>(Slots.size());
    Objects[object].Count = static_cast<uint32_t>(items.size());
    Slots.insert(Slots.end(), items.begin(), items.end());
  }

  std::span<const Value> Members(const Object& o) const { return {Values.data() + o.First, o.Count}; }
  std::span<const Slot> Items(const Object& o) const { return {Slots.data() + o.First, o.Count}; }
  std::string_view TextOf(const Object& o) const {
    return {(o.InSource ? Source.data() : Text.data()) + o.First, o.Count};
  }

 private:
  uint32_t Add(const Object& o) {
    Objects.push_back(o);
    return static_cast<uint32_t>(Objects.size() - 1);
  }
};

}  // namespace Nrbf
