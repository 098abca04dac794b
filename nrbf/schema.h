#pragma once
// The classes a stream may contain, with their fields. The reader builds no
// object of any other class, so a schema doubles as the whitelist.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Nrbf {

enum class FieldKind : unsigned char {
  Int32,
  Boolean,
  Single,
  String,
  Object,       // an instance of Schema::Classes[Class], or null
  StringArray,  // string[], or null
  ObjectArray,  // an array of Schema::Classes[Class] instances, or null
};

struct FieldSchema {
  std::string Name;
  FieldKind Kind = FieldKind::Int32;
  size_t Class = 0;  // for Object and ObjectArray
};

struct ClassSchema {
  // The full type name as .NET writes it, e.g. "Vesk.Profile+SaveData" or a
  // List`1[[element type, assembly]] name.
  std::string Name;
  // The full library name; empty for classes of the core library (mscorlib),
  // which are written as system class records without a library.
  std::string Library;
  std::vector<FieldSchema> Fields;  // in the order .NET writes them
};

struct Schema {
  std::vector<ClassSchema> Classes;
  size_t RootClass = 0;

  // The class whose name matches a name read from a stream, in the library
  // given by its simple name (empty for system class records).
  std::optional<size_t> FindClass(std::string_view name, std::string_view librarySimpleName) const;
  // The class whose array type ("Name[]") matches a name read from a stream.
  std::optional<size_t> FindArrayOfClass(std::string_view name, std::string_view librarySimpleName) const;
};

// "Assembly-CSharp" for "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, ...".
std::string_view SimpleLibraryName(std::string_view fullName);

// Type names match when they are equal, except that generic arguments are
// compared by type name and assembly simple name, so versions, cultures, keys
// and the core library's new name (System.Private.CoreLib) do not matter.
bool TypeNamesMatch(std::string_view a, std::string_view b);

}  // namespace Nrbf
