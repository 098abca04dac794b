#pragma once
// The numeric codes of the MS-NRBF record format and the limits this reader
// puts on untrusted input.
#include <cstddef>
#include <cstdint>

namespace Nrbf {

enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
};

// Real profiles are a few hundred bytes to a few kilobytes; these leave room
// for any plausible one while keeping a hostile file cheap to reject.
namespace Limits {
inline constexpr size_t MaxStreamBytes = 1 << 20;
inline constexpr size_t MaxTypeNameBytes = 1024;  // class and library names
inline constexpr size_t MaxMemberNameBytes = 256;
// String values are bounded by the stream alone, so every profile the writer
// can fit in a file reads back.
inline constexpr size_t MaxStringBytes = MaxStreamBytes;
inline constexpr int32_t MaxMemberCount = 64;
// Slots of one array. Null slots cost nothing (runs of them are one record),
// so this bounds the list entries a decoded profile holds: a list filled by
// .NET's List<T> has room for twice its entries, and any list that fits in a
// file with its entries non-null stays far below.
inline constexpr int32_t MaxArrayLength = 1 << 20;
inline constexpr int MaxNesting = 8;  // records written inside other records
// The text a decoded profile holds in total, counting a string once for every
// place that uses it: one string shared by every slot of a long list must not
// multiply into gigabytes. Our writer gives each use its own copy, so a
// profile above this could never be saved again anyway.
inline constexpr size_t MaxDecodedTextBytes = MaxStreamBytes;
}  // namespace Limits

// The library every profile class lives in, as the game's files name it.
inline constexpr const char* GameLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

}  // namespace Nrbf
