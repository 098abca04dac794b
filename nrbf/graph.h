#pragma once
// An object graph of schema classes, strings and arrays: what the reader
// produces and the writer consumes. Identity is the index in Graph::Objects,
// so two fields holding the same index share one instance, as in .NET.
#include <cstddef>
#include <cstdint>
#include <string>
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
  size_t Offset = 0;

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
  size_t Offset = 0;           // where its record starts; 0 for objects built in memory
  size_t Class = 0;            // class objects: their class; Class arrays: the element class
  std::vector<Value> Members;  // class objects: one per schema field, in schema order
  std::string Text;            // strings: UTF-8
  ElementKind Elements = ElementKind::Any;
  uint32_t Length = 0;      // arrays: the number of slots
  std::vector<Slot> Items;  // arrays: the non-null slots, by ascending index

  static Object OfClass(size_t cls, size_t offset = 0);
  static Object OfString(std::string text, size_t offset = 0);
  static Object OfArray(ElementKind elements, size_t offset = 0);

  // The slot at index (null when not among Items). index < Length.
  Value ItemAt(uint32_t index) const;
};

struct Graph {
  std::vector<Object> Objects;
  uint32_t Root = 0;
};

}  // namespace Nrbf
