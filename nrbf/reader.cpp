/*
 * Decodes a serialized object stream into a Graph in one forward pass, then checks the result
 * against the schema. The header comes first, then records up to the end record; a record may hold
 * further records inline, so the reading methods call each other recursively and carry a depth.
 * References may point forward, so values hold object ids while reading, and Resolve turns them
 * into graph indices once the last record is in. Members and slots collect on two stacks shared by
 * the nested calls and move to the graph's pools when their object is complete. The first failure
 * is recorded in the byte cursor and ends the read.
 */
#include "nrbf/reader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "nrbf/byte_cursor.h"
#include "nrbf/utf8.h"
#include "nrbf/wire.h"

namespace Nrbf {
namespace {

// How one member of a class record is laid out.
struct MemberLayout {
  std::optional<size_t> Field;  // empty: a member the schema lacks; its value is read and dropped
  bool Raw = false;             // a primitive written without a record byte
  // Has a meaning only when Raw is set. For other members the value's own record says what it is,
  // and this field is ignored.
  PrimitiveType Primitive = PrimitiveType::Int32;
};

// Built once for a class record that lists its members and stored under that record's object id,
// so that later ClassWithId records can reuse it without repeating names and types.
struct ClassLayout {
  size_t Class = 0;
  std::vector<MemberLayout> Members;  // in record order
};

// A member type as a typed class record declares it.
struct DeclaredType {
  BinaryType Binary = BinaryType::Primitive;
  // Filled for Primitive and PrimitiveArray; for the other kinds it keeps its default and carries
  // no information.
  PrimitiveType Primitive = PrimitiveType::Int32;
  std::string Name;                // SystemClass and Class
  std::string_view LibrarySimple;  // Class
};

// Must be checked before a byte is cast to PrimitiveType: the switches on that type rely on
// getting one of its real codes. 1 and 16 pass; 0, 4 and 17 do not.
bool IsPrimitiveCode(uint8_t code) { return code >= 1 && code <= 16 && code != 4; }

// Bytes of a fixed-size primitive; 0 for Char and Decimal, whose size varies.
size_t FixedSize(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    case PrimitiveType::Char:
    case PrimitiveType::Decimal:
      // Zero tells SkipPrimitives that it cannot multiply a count by a size and has to read the
      // values one by one.
      return 0;
  }
  return 0;
}

// Tells which records define an object with an id. ReadObjectRecord treats every type it has no
// case for as a class record, so its callers need this check first; a new object record type has
// to be added in both places.
bool IsObjectRecord(uint8_t type) {
  switch (static_cast<RecordType>(type)) {
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
    case RecordType::BinaryObjectString:
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString:
      return true;
    default:
      return false;
  }
}

// A name from the stream, shortened and made printable for a message.
std::string Quoted(std::string_view name) {
  std::string out = "\"";
  for (size_t i = 0; i < name.size() && i < 80; ++i) {
    const char c = name[i];
    // Control characters and DEL become question marks, so a name holding a line break cannot
    // split the message. The cast to unsigned matters where char is signed: a UTF-8 byte such as
    // 0xC3 would be negative there and count as below 0x20.
    out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  }
  if (name.size() > 80) out += "...";
  return out + "\"";
}

// Object ids to indices in the graph. Writers number objects from 1 up, so
// real ids are small and dense and a vector serves them; an id beyond the
// stream's length (only a made-up file has one) goes to a map.
class IdTable {
 public:
  // The reserve is a guess at one object per 16 bytes and sets no limit; the vector still grows on
  // demand up to ids just below denseLimit.
  explicit IdTable(size_t denseLimit) : _denseLimit(denseLimit) { _dense.reserve(denseLimit / 16 + 8); }

  // False when the id is taken. id > 0.
  bool Add(int32_t id, uint32_t index) {
    const auto key = static_cast<size_t>(id);
    // Growing the vector to fit a huge id would cost memory out of proportion to the input. With a
    // limit of 1601, id 1600 is stored in the vector and id 2000000000 takes one map entry.
    if (key >= _denseLimit) return _sparse.emplace(id, index).second;
    // Doubling keeps the cost of ascending ids linear: id 1 makes the size 2, id 2 makes it 4, id
    // 4 makes it 8. New entries get None, which marks an id as free, so index UINT32_MAX can never
    // be stored as a real one.
    if (key >= _dense.size()) _dense.resize(std::max(key + 1, _dense.size() * 2), None);
    if (_dense[key] != None) return false;
    _dense[key] = index;
    return true;
  }

  std::optional<uint32_t> Find(int32_t id) const {
    const auto key = static_cast<size_t>(id);
    // Ids from the stream header arrive here unchecked, so zero and negative ones are answered as
    // not found before the key is used as an index.
    if (id <= 0) return std::nullopt;
    if (key < _dense.size() && _dense[key] != None) return _dense[key];
    // Add puts an id below the limit nowhere but in the vector, so a miss there is final and the
    // map lookup is skipped.
    if (key < _denseLimit) return std::nullopt;
    const auto it = _sparse.find(id);
    if (it == _sparse.end()) return std::nullopt;
    return it->second;
  }

 private:
  static constexpr uint32_t None = UINT32_MAX;
  size_t _denseLimit;
  std::vector<uint32_t> _dense;
  std::unordered_map<int32_t, uint32_t> _sparse;
};

// Holds the state of one read and serves for one call of Read, which moves the graph out and
// leaves the stacks, ids and layouts behind. Methods return false on failure and leave the stacks
// as they are, so after a false nothing more may be read.
class StreamReader {
 public:
  // The id limit is one more than the stream length, so ids up to that length use the vector. For
  // 1600 bytes, ids 1 to 1600 are dense and the object pool gets room for 1600 / 16 + 8 = 108
  // entries.
  StreamReader(std::span<const uint8_t> bytes, const Schema& schema)
      : _in(bytes), _schema(schema), _ids(bytes.size() + 1) {
    // Room for a record of every 16 bytes (a short string, a reference, a
    // number take about that), so real profiles fill their pools without
    // moving them.
    _graph.Objects.reserve(bytes.size() / 16 + 8);
    _slotStack.reserve(bytes.size() / 16 + 8);
    // Set before reading starts because AddString measures text positions from the start of this
    // view. It refers to the caller's bytes, so moving the graph out does not disturb it.
    _graph.Source = std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }

  Result<Graph> Read() {
    int32_t rootId = 0;
    // The order matters: each step starts where the one before left the cursor, and Resolve needs
    // the complete id table. A false from any step stops the chain, and the message it left in the
    // cursor becomes the result.
    if (ReadHeader(rootId) && ReadRecords() && CheckEnd() && Resolve(rootId)) return std::move(_graph);
    return Result<Graph>::Failure(_in.Error());
  }

 private:
  bool Fail(std::string_view problem, size_t offset) { return _in.Fail(problem, offset); }

  bool ReadHeader(int32_t& rootId) {
    uint8_t type = 0;
    int32_t headerId = 0, major = 0, minor = 0;
    if (!_in.ReadByte(type)) return false;
    if (type != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
      return Fail("The data does not start with a stream header", 0);
    }
    if (!_in.ReadInt32(rootId) || !_in.ReadInt32(headerId) || !_in.ReadInt32(major) || !_in.ReadInt32(minor)) {
      return false;
    }
    if (major != 1 || minor != 0) {
      // The major version starts at byte 9, after the type byte and two four-byte ids: 1 + 4 + 4 =
      // 9. The message points there even when the minor version is the one that differs.
      return Fail(
          "The stream has format version " + std::to_string(major) + "." + std::to_string(minor) + " instead of 1.0",
          9);
    }
    return true;
  }

  // Reads the top level of the stream. Objects found here start at depth 0, and the id each
  // returns is not needed, because Register has already entered it in the id table. Nulls,
  // references and boxed primitives are refused, since at this level no member or slot could take
  // them.
  bool ReadRecords() {
    while (true) {
      const size_t offset = _in.Position();
      if (_in.AtEnd()) return Fail("The data ends before its end record", offset);
      uint8_t type = 0;
      if (!_in.ReadByte(type)) return false;
      if (type == static_cast<uint8_t>(RecordType::MessageEnd)) return true;
      if (type == static_cast<uint8_t>(RecordType::BinaryLibrary)) {
        if (!ReadLibrary(offset)) return false;
        continue;
      }
      if (!IsObjectRecord(type)) {
        return Fail("Record type " + std::to_string(type) + " cannot stand between objects", offset);
      }
      int32_t id = 0;
      if (!ReadObjectRecord(static_cast<RecordType>(type), offset, 0, id)) return false;
    }
  }

  bool CheckEnd() {
    if (_in.AtEnd()) return true;
    return Fail(std::to_string(_in.Remaining()) + " bytes follow the end record", _in.Position());
  }

  bool ReadLibrary(size_t offset) {
    int32_t id = 0;
    std::string name;
    if (!_in.ReadInt32(id) || !_in.ReadString(name, Limits::MaxTypeNameBytes, "library name")) return false;
    if (id <= 0) return Fail("A library has the id " + std::to_string(id) + ", which is not positive", offset);
    // Library ids have a table of their own, so a library and an object may carry the same number.
    // The name is moved in only after its id has been found positive.
    if (!_libraries.emplace(id, std::move(name)).second) {
      return Fail("Two libraries have the id " + std::to_string(id), offset);
    }
    return true;
  }

  // A library must be defined earlier in the stream than the record naming it: unlike object
  // references, library ids are looked up on the spot, because the class has to be known before
  // its members can be read.
  bool LibrarySimpleName(int32_t id, size_t offset, std::string_view& out) {
    const auto it = _libraries.find(id);
    if (it == _libraries.end())
      return Fail("A record names library " + std::to_string(id) + ", which is not defined", offset);
    out = SimpleLibraryName(it->second);
    return true;
  }

  // Gives the object just added to the graph its id; ids are positive and
  // unique among objects.
  bool Register(int32_t id, uint32_t index) {
    // Called after the object is in the graph, since the error messages take their offset from it.
    // A failed registration leaves the object in the pool, which does no harm because the whole
    // graph is then discarded.
    if (id > 0 && _ids.Add(id, index)) return true;
    const size_t offset = _graph.Objects[index].Offset;
    if (id <= 0) return Fail("An object has the id " + std::to_string(id) + ", which is not positive", offset);
    return Fail("Two objects have the id " + std::to_string(id), offset);
  }

  static uint32_t At(size_t offset) { return static_cast<uint32_t>(offset); }  // streams are at most 1 MiB

  // A string read from the stream keeps its text there.
  uint32_t AddString(std::string_view text, size_t offset) {
    // The text must be a view into the stream itself, as ReadStringView delivers it; a copy would
    // make this pointer difference meaningless. First is where the text begins, while Offset is
    // where its record begins.
    const auto first = static_cast<uint32_t>(text.data() - _graph.Source.data());
    return _graph.AddSourceString(first, static_cast<uint32_t>(text.size()), At(offset));
  }

  bool ReadObjectRecord(RecordType type, size_t offset, int depth, int32_t& id) {
    // The recursion through members and slots passes through here, so this bound limits the use of
    // the call stack. A record at depth equal to MaxNesting is still read; the next level down is
    // refused.
    if (depth > Limits::MaxNesting) {
      return Fail("Records are nested more than " + std::to_string(Limits::MaxNesting) + " deep", offset);
    }
    switch (type) {
      case RecordType::BinaryObjectString:
        return ReadStringRecord(offset, id);
      case RecordType::BinaryArray:
        return ReadBinaryArray(offset, depth, id);
      case RecordType::ArraySinglePrimitive:
        return ReadPrimitiveArray(offset, id);
      case RecordType::ArraySingleObject:
        return ReadSingleArray(offset, depth, ElementKind::Any, id);
      case RecordType::ArraySingleString:
        return ReadSingleArray(offset, depth, ElementKind::String, id);
      case RecordType::ClassWithId:
        return ReadClassWithId(offset, depth, id);
      default:
        // Reached by the four class records that bring their own member names, with or without
        // types, from a system library or a named one. Anything else must have been filtered out
        // by IsObjectRecord.
        return ReadClassRecord(type, offset, depth, id);
    }
  }

  bool ReadStringRecord(size_t offset, int32_t& id) {
    std::string_view text;
    if (!_in.ReadInt32(id) || !_in.ReadStringView(text, Limits::MaxStringBytes, "string")) return false;
    return Register(id, AddString(text, offset));
  }

  // ---- class records ----

  bool ReadClassRecord(RecordType type, size_t offset, int depth, int32_t& id) {
    const bool typed =
        type == RecordType::ClassWithMembersAndTypes || type == RecordType::SystemClassWithMembersAndTypes;
    const bool system =
        type == RecordType::SystemClassWithMembers || type == RecordType::SystemClassWithMembersAndTypes;
    std::string name;
    std::vector<std::string> memberNames;
    // The object's id takes four bytes, so the class name starts right after them. The offset is
    // taken now because the name is judged only after the member names, types and library have
    // been read.
    const size_t nameOffset = _in.Position() + 4;
    if (!ReadClassInfo(id, name, memberNames)) return false;
    std::vector<DeclaredType> declared;
    if (typed && !ReadMemberTypes(memberNames.size(), declared)) return false;
    std::string_view library;
    // System classes carry no library id in the stream. The library stays empty for them, and that
    // is how the schema marks such classes too.
    if (!system) {
      const size_t libraryOffset = _in.Position();
      int32_t libraryId = 0;
      if (!_in.ReadInt32(libraryId) || !LibrarySimpleName(libraryId, libraryOffset, library)) return false;
    }
    const auto classIndex = _schema.FindClass(name, library);
    if (!classIndex) return Fail("The class " + Quoted(name) + " does not belong in this data", nameOffset);
    ClassLayout layout{*classIndex, {}};
    if (!BuildLayout(memberNames, typed ? &declared : nullptr, offset, layout)) return false;
    // Stored before the values are read, so that an object inline among the members can already
    // borrow this layout, as when a class holds instances of itself. This catches a second class
    // record with the same id; a clash with a string or an array shows up in Register.
    auto [it, added] = _layouts.emplace(id, std::move(layout));
    if (!added) return Fail("Two objects have the id " + std::to_string(id), offset);
    // Nested records may add layouts while this one is in use. That is allowed because
    // unordered_map keeps its elements in place when it rehashes: references stay valid, though
    // iterators do not.
    return ReadClassValues(it->second, id, offset, depth);
  }

  bool ReadClassWithId(size_t offset, int depth, int32_t& id) {
    int32_t metadataId = 0;
    if (!_in.ReadInt32(id) || !_in.ReadInt32(metadataId)) return false;
    // The id must belong to a record that spelled out its members. The id of an object that itself
    // borrowed a layout is not in this table and is refused, as is one that appears later in the
    // stream.
    const auto it = _layouts.find(metadataId);
    if (it == _layouts.end()) {
      return Fail(
          "An object borrows the layout of object " + std::to_string(metadataId) + ", which is no earlier class record",
          offset);
    }
    return ReadClassValues(it->second, id, offset, depth);
  }

  bool ReadClassInfo(int32_t& id, std::string& name, std::vector<std::string>& memberNames) {
    int32_t count = 0;
    if (!_in.ReadInt32(id) || !_in.ReadString(name, Limits::MaxTypeNameBytes, "class name")) return false;
    const size_t countOffset = _in.Position();
    if (!_in.ReadInt32(count)) return false;
    // Checked before the resize: a count of -1 cast to size_t would ask for an enormous vector.
    // Zero members is accepted.
    if (count < 0 || count > Limits::MaxMemberCount) {
      return Fail("The class " + Quoted(name) + " claims " + std::to_string(count) + " members", countOffset);
    }
    memberNames.resize(static_cast<size_t>(count));
    for (std::string& member : memberNames) {
      if (!_in.ReadString(member, Limits::MaxMemberNameBytes, "member name")) return false;
    }
    return true;
  }

  // The declaration comes in two runs: first one type code per member, then the details of those
  // members that need them, in the same order. For a Primitive, a String and a Class member that
  // is three code bytes, then a primitive code, nothing for the string, and a class name with a
  // library id. The loops therefore cannot be merged.
  bool ReadMemberTypes(size_t count, std::vector<DeclaredType>& declared) {
    declared.resize(count);
    for (DeclaredType& d : declared) {
      const size_t offset = _in.Position();
      uint8_t code = 0;
      if (!_in.ReadByte(code)) return false;
      if (code > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
        return Fail("A member has the unknown type code " + std::to_string(code), offset);
      }
      d.Binary = static_cast<BinaryType>(code);
    }
    for (DeclaredType& d : declared) {
      switch (d.Binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
          if (!ReadPrimitiveCode(d.Primitive)) return false;
          break;
        case BinaryType::SystemClass:
          if (!_in.ReadString(d.Name, Limits::MaxTypeNameBytes, "class name")) return false;
          break;
        case BinaryType::Class: {
          if (!_in.ReadString(d.Name, Limits::MaxTypeNameBytes, "class name")) return false;
          const size_t libraryOffset = _in.Position();
          int32_t libraryId = 0;
          if (!_in.ReadInt32(libraryId) || !LibrarySimpleName(libraryId, libraryOffset, d.LibrarySimple)) return false;
          break;
        }
        default:
          break;
      }
    }
    return true;
  }

  bool ReadPrimitiveCode(PrimitiveType& out) {
    const size_t offset = _in.Position();
    uint8_t code = 0;
    if (!_in.ReadByte(code)) return false;
    if (!IsPrimitiveCode(code)) return Fail("A value has the unknown primitive type " + std::to_string(code), offset);
    out = static_cast<PrimitiveType>(code);
    return true;
  }

  bool DeclaredFits(const DeclaredType& d, const FieldSchema& field) const {
    if (d.Binary == BinaryType::Object) return true;  // a boxed value; its kind is checked once resolved
    const auto isPrimitive = [&](PrimitiveType t) { return d.Binary == BinaryType::Primitive && d.Primitive == t; };
    const auto namesClass = [&](const ClassSchema& c, std::string_view suffix) {
      // Decides which binary type the stream has to use: a schema class without a library must be
      // declared as SystemClass, one with a library as Class. The library's simple name is
      // compared in the second case alone, as the first has none.
      const bool system = c.Library.empty();
      if (d.Binary != (system ? BinaryType::SystemClass : BinaryType::Class)) return false;
      if (!system && d.LibrarySimple != SimpleLibraryName(c.Library)) return false;
      // The suffix turns the class name into the name of its array type: for a schema class Item
      // the declared name must match Item for a single object and Item[] for an array.
      return TypeNamesMatch(d.Name, c.Name + std::string(suffix));
    };
    switch (field.Kind) {
      case FieldKind::Int32:
        return isPrimitive(PrimitiveType::Int32);
      case FieldKind::Boolean:
        return isPrimitive(PrimitiveType::Boolean);
      case FieldKind::Single:
        return isPrimitive(PrimitiveType::Single);
      case FieldKind::String:
        return d.Binary == BinaryType::String;
      case FieldKind::StringArray:
        return d.Binary == BinaryType::StringArray;
      case FieldKind::Object:
        return namesClass(_schema.Classes[field.Class], "");
      case FieldKind::ObjectArray:
        return namesClass(_schema.Classes[field.Class], "[]");
    }
    return false;
  }

  // An untyped record does not say how its members are written, so the schema decides: these three
  // kinds stand as bare values, while an empty result means the value has a record of its own. A
  // wrong answer here would put the cursor out of step with everything after it.
  static std::optional<PrimitiveType> RawPrimitiveOf(FieldKind kind) {
    switch (kind) {
      case FieldKind::Int32:
        return PrimitiveType::Int32;
      case FieldKind::Boolean:
        return PrimitiveType::Boolean;
      case FieldKind::Single:
        return PrimitiveType::Single;
      default:
        return std::nullopt;
    }
  }

  // Matches members to fields by name. Typed records must declare the field's
  // type (or Object); members the schema lacks are skipped when their type is
  // declared, and refused otherwise, since their layout would be unknown.
  bool BuildLayout(const std::vector<std::string>& names, const std::vector<DeclaredType>* declared, size_t offset,
                   ClassLayout& layout) {
    const ClassSchema& cls = _schema.Classes[layout.Class];
    std::vector<bool> seen(cls.Fields.size(), false);
    for (size_t m = 0; m < names.size(); ++m) {
      MemberLayout member;
      for (size_t f = 0; f < cls.Fields.size(); ++f) {
        if (cls.Fields[f].Name == names[m]) member.Field = f;
      }
      if (member.Field) {
        if (seen[*member.Field])
          return Fail("The class " + Quoted(cls.Name) + " lists the member " + Quoted(names[m]) + " twice", offset);
        // Marked per schema field, so a repeated known member fails instead of overwriting the
        // first value. Repeated names the schema lacks are let through, since their values are
        // dropped anyway.
        seen[*member.Field] = true;
      }
      if (declared) {
        const DeclaredType& d = (*declared)[m];
        if (member.Field && !DeclaredFits(d, cls.Fields[*member.Field])) {
          return Fail("The member " + Quoted(names[m]) + " of " + Quoted(cls.Name) + " has an unexpected type", offset);
        }
        // PrimitiveArray is deliberately not raw here: such a member is written as an array record
        // or a reference to one. Only a plain primitive stands without a record byte.
        member.Raw = d.Binary == BinaryType::Primitive;
        member.Primitive = d.Primitive;
      } else {
        if (!member.Field) return Fail("The class " + Quoted(cls.Name) + " has no member " + Quoted(names[m]), offset);
        const auto raw = RawPrimitiveOf(cls.Fields[*member.Field].Kind);
        member.Raw = raw.has_value();
        if (raw) member.Primitive = *raw;
      }
      layout.Members.push_back(member);
    }
    return true;
  }

  static Value DefaultValue(FieldKind kind) {
    switch (kind) {
      case FieldKind::Int32:
        return Value::OfInt32(0);
      case FieldKind::Boolean:
        return Value::OfBoolean(false);
      case FieldKind::Single:
        return Value::OfSingle(0.0f);
      default:
        return Value::Null();
    }
  }

  bool ReadClassValues(const ClassLayout& layout, int32_t id, size_t offset, int depth) {
    const ClassSchema& cls = _schema.Classes[layout.Class];
    // The members gather on a stack: a member written inline is an object of
    // its own whose members go above, and are gone again before this one ends.
    const size_t base = _memberStack.size();
    // Starts with a default for every schema field, so a field the record leaves out still has a
    // value and the members come out in schema order whatever the record's order. Defaults have
    // offset 0, by which Resolve recognizes them.
    for (const FieldSchema& field : cls.Fields) _memberStack.push_back(DefaultValue(field.Kind));
    for (const MemberLayout& member : layout.Members) {
      Value value;
      if (member.Raw) {
        if (!ReadRawPrimitive(member.Primitive, value)) return false;
      } else {
        uint32_t nulls = 0;
        // Outside an array a null run is refused, so nulls can be at most 1 and is ignored; the
        // value is then already Null.
        if (!ReadValueRecord(depth, false, value, nulls)) return false;
      }
      // Addressed by index, as nested records may have made the stack reallocate. Say an outer
      // class has three fields and its second holds an inline object with two: that one works at
      // base 3, grows the stack to 5 and shrinks it back to 3 before its value lands in entry 0 +
      // 1. A dropped member is not stored, but an object inline in it stays in the graph and can
      // be referenced.
      if (member.Field) _memberStack[base + *member.Field] = value;
    }
    // Added after its members were read, so an inline child has a lower index than its parent, and
    // the root need not be object 0.
    const uint32_t object = _graph.AddClass(static_cast<uint32_t>(layout.Class), At(offset));
    _graph.SetMembers(object, std::span(_memberStack).subspan(base));
    _memberStack.resize(base);
    return Register(id, object);
  }

  // Reads a value without a record byte. Kinds that no field can hold are consumed and marked
  // OtherPrimitive; Fits later rejects them if they were boxed into a known field.
  bool ReadRawPrimitive(PrimitiveType type, Value& out) {
    const size_t offset = _in.Position();
    out = Value::Null();
    out.Offset = At(offset);
    switch (type) {
      case PrimitiveType::Int32:
      case PrimitiveType::Single: {
        // Both kinds are kept as their four raw bytes, so a float passes through without
        // arithmetic and keeps its exact bit pattern.
        if (!_in.ReadUInt32(out.Bits)) return false;
        out.Kind = type == PrimitiveType::Int32 ? ValueKind::Int32 : ValueKind::Single;
        return true;
      }
      case PrimitiveType::Boolean: {
        uint8_t b = 0;
        if (!_in.ReadByte(b)) return false;
        if (b > 1) return Fail("A boolean holds " + std::to_string(b) + " instead of 0 or 1", offset);
        out.Kind = ValueKind::Boolean;
        out.Bits = b;
        return true;
      }
      case PrimitiveType::Char:
        out.Kind = ValueKind::OtherPrimitive;
        return ReadChar();
      case PrimitiveType::Decimal: {
        std::string text;
        out.Kind = ValueKind::OtherPrimitive;
        return _in.ReadString(text, Limits::MaxMemberNameBytes, "decimal");
      }
      default:
        out.Kind = ValueKind::OtherPrimitive;
        return _in.Skip(FixedSize(type));
    }
  }

  // One character as UTF-8: its first byte says how many follow.
  bool ReadChar() {
    const size_t offset = _in.Position();
    uint8_t lead = 0;
    if (!_in.ReadByte(lead)) return false;
    // The masks test the leading bits: 0x41 is below 0x80 and stands alone, and 0xE2 & 0xF0 gives
    // 0xE0, so two more bytes follow. A continuation byte such as 0x82 matches none and yields 0.
    // The complete sequence is validated below, as the lead byte says nothing about the bytes
    // behind it.
    const size_t length = lead < 0x80             ? 1
                          : (lead & 0xe0) == 0xc0 ? 2
                          : (lead & 0xf0) == 0xe0 ? 3
                          : (lead & 0xf8) == 0xf0 ? 4
                                                  : 0;
    if (length == 0) return Fail("A character is not valid UTF-8", offset);
    std::string bytes(1, static_cast<char>(lead));
    for (size_t i = 1; i < length; ++i) {
      uint8_t b = 0;
      if (!_in.ReadByte(b)) return false;
      bytes += static_cast<char>(b);
    }
    if (FindInvalidUtf8(bytes) != std::string::npos) return Fail("A character is not valid UTF-8", offset);
    return true;
  }

  // A value written as a record: a member that is not a raw primitive, or an
  // array slot. Library records may stand in front of it. For a run of nulls
  // in an array, `nulls` gets its length.
  bool ReadValueRecord(int depth, bool inArray, Value& out, uint32_t& nulls) {
    const char* where = inArray ? "an array slot" : "a member value";
    while (true) {
      const size_t offset = _in.Position();
      uint8_t code = 0;
      if (!_in.ReadByte(code)) return false;
      out = Value::Null();
      out.Offset = At(offset);
      nulls = 0;
      const auto type = static_cast<RecordType>(code);
      if (type == RecordType::BinaryLibrary) {
        if (!ReadLibrary(offset)) return false;
        continue;
      }
      if (type == RecordType::ObjectNull) {
        nulls = 1;
        return true;
      }
      // Null runs make sense in arrays alone, where one record can cover several slots. For a
      // member both run types fall through to the failure at the end. A run of 0 is refused,
      // because ReadSlots takes nulls == 0 to mean that a value was read.
      if (inArray && type == RecordType::ObjectNullMultiple256) {
        uint8_t count = 0;
        if (!_in.ReadByte(count)) return false;
        if (count == 0) return Fail("A run of nulls has length 0", offset);
        nulls = count;
        return true;
      }
      if (inArray && type == RecordType::ObjectNullMultiple) {
        int32_t count = 0;
        if (!_in.ReadInt32(count)) return false;
        if (count <= 0) return Fail("A run of nulls has length " + std::to_string(count), offset);
        nulls = static_cast<uint32_t>(count);
        return true;
      }
      if (type == RecordType::MemberReference) {
        int32_t id = 0;
        if (!_in.ReadInt32(id)) return false;
        if (id <= 0) return Fail("A reference names the id " + std::to_string(id) + ", which is not positive", offset);
        out.Kind = ValueKind::Object;
        // Still the id from the stream, which may name an object further on. ResolveValue replaces
        // it with the index.
        out.Object = static_cast<uint32_t>(id);
        return true;
      }
      if (type == RecordType::MemberPrimitiveTyped) {
        PrimitiveType primitive = PrimitiveType::Int32;
        if (!ReadPrimitiveCode(primitive) || !ReadRawPrimitive(primitive, out)) return false;
        // ReadRawPrimitive set the offset of the bare value, two bytes past the record's start:
        // for a record at 100 it would say 102. Messages should point at the record, as for the
        // other values.
        out.Offset = At(offset);
        return true;
      }
      if (IsObjectRecord(code)) {
        int32_t id = 0;
        // The only place where depth grows: arrays and classes hand their own depth to this
        // method, and an inline record is one level below them.
        if (!ReadObjectRecord(type, offset, depth + 1, id)) return false;
        out.Kind = ValueKind::Object;
        out.Object = static_cast<uint32_t>(id);
        return true;
      }
      return Fail("Record type " + std::to_string(code) + " cannot stand in " + where, offset);
    }
  }

  // ---- arrays ----

  bool ReadLength(int32_t& length) {
    const size_t offset = _in.Position();
    if (!_in.ReadInt32(length)) return false;
    if (length < 0) return Fail("An array has the negative length " + std::to_string(length), offset);
    // Limits what an array may claim even if its slots are mostly nulls, since a run of five bytes
    // can cover a very large number of them.
    if (length > Limits::MaxArrayLength) {
      return Fail("An array has " + std::to_string(length) + " slots, above the limit of " +
                      std::to_string(Limits::MaxArrayLength),
                  offset);
    }
    return true;
  }

  // Reads an array's slots onto the slot stack (an inline record in a slot may
  // be an array whose slots go above and are gone again before it returns).
  bool ReadSlots(uint32_t length, int depth) {
    // Counts slots covered, not records read. No memory is set aside from the claimed length; the
    // stack grows with the slots that really hold a value.
    uint32_t index = 0;
    while (index < length) {
      // Strings and references fill the slots of real lists: read them here
      // without the general path's dispatch.
      if (!_in.AtEnd() && (_in.Peek() == static_cast<uint8_t>(RecordType::BinaryObjectString) ||
                           _in.Peek() == static_cast<uint8_t>(RecordType::MemberReference))) {
        const size_t offset = _in.Position();
        const bool isString = _in.Peek() == static_cast<uint8_t>(RecordType::BinaryObjectString);
        int32_t id = 0;
        uint8_t code = 0;
        if (!_in.ReadByte(code) || !_in.ReadInt32(id)) return false;
        if (isString) {
          // Repeats the check ReadObjectRecord would make for an inline string at depth + 1, so
          // this shortcut accepts exactly the nesting the general path does.
          if (depth + 1 > Limits::MaxNesting) {
            return Fail("Records are nested more than " + std::to_string(Limits::MaxNesting) + " deep", offset);
          }
          std::string_view text;
          if (!_in.ReadStringView(text, Limits::MaxStringBytes, "string")) return false;
          if (!Register(id, AddString(text, offset))) return false;
        } else if (id <= 0) {
          return Fail("A reference names the id " + std::to_string(id) + ", which is not positive", offset);
        }
        _slotStack.push_back({index, {ValueKind::Object, 0, static_cast<uint32_t>(id), At(offset)}});
        ++index;
        continue;
      }
      Value value;
      uint32_t nulls = 0;
      if (!ReadValueRecord(depth, true, value, nulls)) return false;
      if (nulls > 0) {
        // Comparing with the slots left avoids a sum that could overflow. With length 10 and index
        // 7, a run of 3 ends the array at 10, and a run of 4 is refused.
        if (nulls > length - index) {
          return Fail("A run of " + std::to_string(nulls) + " nulls overruns the " + std::to_string(length - index) +
                          " slots left in its array",
                      value.Offset);
        }
        index += nulls;
        continue;
      }
      // Pushed after the value is complete: an inline array has taken its own slots off the stack
      // by then, so the entries above an array's base are its own, in ascending index order.
      _slotStack.push_back({index, value});
      ++index;
    }
    return true;
  }

  // Turns the slots above base into an array object. Callers must take base before reading the
  // first slot, or the array would lose its own slots or take those of an enclosing one.
  bool AddArray(ElementKind elements, uint32_t cls, uint32_t length, size_t offset, size_t base, int32_t id) {
    const uint32_t array = _graph.AddArray(elements, length, At(offset));
    _graph.Objects[array].Class = cls;
    // With base 0 an enclosing array has no slots on the stack yet, so the whole stack belongs to
    // this one. First stays 0, which is right for an empty pool.
    if (base == 0 && _graph.Slots.empty()) {
      // The first array, and no other open: its slots become the pool as they are.
      _graph.Objects[array].Count = static_cast<uint32_t>(_slotStack.size());
      // The swap leaves the stack empty, as the resize does in the other branch, so an enclosing
      // array goes on with the stack at its own base of 0.
      _graph.Slots.swap(_slotStack);
    } else {
      _graph.SetItems(array, std::span(_slotStack).subspan(base));
      _slotStack.resize(base);
    }
    return Register(id, array);
  }

  bool SkipPrimitives(PrimitiveType type, uint32_t count) {
    const size_t size = FixedSize(type);
    if (size > 0) {
      // Tested here, not left to Skip, so the message can speak of the array. A claim of 1000
      // Int32 values needs 4000 bytes; the product is formed in size_t.
      if (static_cast<size_t>(count) * size > _in.Remaining()) {
        return Fail("An array of " + std::to_string(count) + " values runs past the end of the data", _in.Position());
      }
      return _in.Skip(static_cast<size_t>(count) * size);
    }
    for (uint32_t i = 0; i < count; ++i) {
      Value ignored;
      if (!ReadRawPrimitive(type, ignored)) return false;
    }
    return true;
  }

  bool ReadSingleArray(size_t offset, int depth, ElementKind elements, int32_t& id) {
    int32_t length = 0;
    if (!_in.ReadInt32(id) || !ReadLength(length)) return false;
    const size_t base = _slotStack.size();
    if (!ReadSlots(static_cast<uint32_t>(length), depth)) return false;
    return AddArray(elements, 0, static_cast<uint32_t>(length), offset, base, id);
  }

  bool ReadPrimitiveArray(size_t offset, int32_t& id) {
    int32_t length = 0;
    PrimitiveType type = PrimitiveType::Int32;
    if (!_in.ReadInt32(id) || !ReadLength(length) || !ReadPrimitiveCode(type)) return false;
    if (!SkipPrimitives(type, static_cast<uint32_t>(length))) return false;
    // Passing the current top of the stack as base gives the array no slots. Its Length is kept,
    // but the values themselves are gone.
    return AddArray(ElementKind::Primitive, 0, static_cast<uint32_t>(length), offset, _slotStack.size(), id);
  }

  bool ReadBinaryArray(size_t offset, int depth, int32_t& id) {
    uint8_t shape = 0, elementType = 0;
    int32_t rank = 0, signedLength = 0;
    if (!_in.ReadInt32(id) || !_in.ReadByte(shape) || !_in.ReadInt32(rank)) return false;
    // Checked before the length is read, because the code below expects a single length followed
    // directly by the element type.
    if (shape != 0 || rank != 1) return Fail("Only one-dimensional arrays belong in this data", offset);
    if (!ReadLength(signedLength)) return false;
    const auto length = static_cast<uint32_t>(signedLength);
    const size_t typeOffset = _in.Position();
    if (!_in.ReadByte(elementType)) return false;
    ElementKind elements = ElementKind::Any;
    uint32_t elementClass = 0;
    switch (static_cast<BinaryType>(elementType)) {
      case BinaryType::Primitive: {
        PrimitiveType type = PrimitiveType::Int32;
        if (!ReadPrimitiveCode(type) || !SkipPrimitives(type, length)) return false;
        // Returns early because primitive elements are stored bare, without the records that
        // ReadSlots expects.
        return AddArray(ElementKind::Primitive, 0, length, offset, _slotStack.size(), id);
      }
      case BinaryType::String:
        elements = ElementKind::String;
        break;
      case BinaryType::Object:
        elements = ElementKind::Any;
        break;
      case BinaryType::SystemClass:
      case BinaryType::Class: {
        std::string name;
        std::string_view library;
        if (!_in.ReadString(name, Limits::MaxTypeNameBytes, "class name")) return false;
        if (static_cast<BinaryType>(elementType) == BinaryType::Class) {
          const size_t libraryOffset = _in.Position();
          int32_t libraryId = 0;
          if (!_in.ReadInt32(libraryId) || !LibrarySimpleName(libraryId, libraryOffset, library)) return false;
        }
        // As in a class record, an empty library stands for a system class. The element class is
        // fixed here, and Resolve later holds the filled slots to exactly this class.
        const auto cls = _schema.FindClass(name, library);
        if (!cls)
          return Fail("An array holds the class " + Quoted(name) + ", which does not belong in this data", typeOffset);
        elements = ElementKind::Class;
        elementClass = static_cast<uint32_t>(*cls);
        break;
      }
      default:
        return Fail("Arrays of arrays do not belong in this data", typeOffset);
    }
    const size_t base = _slotStack.size();
    if (!ReadSlots(length, depth)) return false;
    return AddArray(elements, elementClass, length, offset, base, id);
  }

  // ---- after the last record ----

  bool ResolveValue(Value& value) {
    if (value.Kind != ValueKind::Object) return true;
    const auto index = _ids.Find(static_cast<int32_t>(value.Object));
    if (!index) {
      return Fail("A reference names object " + std::to_string(value.Object) + ", which is not in the data",
                  value.Offset);
    }
    // Replaces the id in place, so this must run once per value: a second pass would take the
    // index for an id and look up some other object.
    value.Object = *index;
    return true;
  }

  // Needs a resolved value, since it uses Object as an index into the graph.
  bool IsObjectOf(const Value& v, ObjectKind kind) const {
    return v.Kind == ValueKind::Object && _graph.Objects[v.Object].Kind == kind;
  }

  bool IsInstance(const Value& v, size_t cls) const {
    return IsObjectOf(v, ObjectKind::Class) && _graph.Objects[v.Object].Class == cls;
  }

  bool AllItems(const Object& array, auto&& test) const {
    // Visits the stored slots, which are the non-null ones. An empty array, or one of nulls alone,
    // therefore passes for whatever the test asks.
    for (const Slot& slot : _graph.Items(array)) {
      if (!test(slot.Item)) return false;
    }
    return true;
  }

  // Null fits strings, objects and arrays, but not the three primitive kinds. Members declared as
  // Object get their real type check here, as DeclaredFits lets them through.
  bool Fits(const Value& v, const FieldSchema& field) const {
    const auto isString = [&](const Value& item) { return IsObjectOf(item, ObjectKind::String); };
    const auto isInstance = [&](const Value& item) { return IsInstance(item, field.Class); };
    switch (field.Kind) {
      case FieldKind::Int32:
        return v.Kind == ValueKind::Int32;
      case FieldKind::Boolean:
        return v.Kind == ValueKind::Boolean;
      case FieldKind::Single:
        return v.Kind == ValueKind::Single;
      case FieldKind::String:
        return v.Kind == ValueKind::Null || isString(v);
      case FieldKind::Object:
        return v.Kind == ValueKind::Null || isInstance(v);
      case FieldKind::StringArray: {
        if (v.Kind == ValueKind::Null) return true;
        if (!IsObjectOf(v, ObjectKind::Array)) return false;
        const Object& a = _graph.Objects[v.Object];
        // A string[] is accepted by its element kind, as Resolve checks the slots of typed arrays
        // itself. An object[] must be searched: one with two strings and a null fits, one with a
        // string and a boxed number does not.
        return a.Elements == ElementKind::String || (a.Elements == ElementKind::Any && AllItems(a, isString));
      }
      case FieldKind::ObjectArray: {
        if (v.Kind == ValueKind::Null) return true;
        if (!IsObjectOf(v, ObjectKind::Array)) return false;
        const Object& a = _graph.Objects[v.Object];
        // A typed array must have exactly the field's class, even if it is empty. An object[] may
        // stand in for it when its non-null slots are instances of that class.
        return (a.Elements == ElementKind::Class && a.Class == field.Class) ||
               (a.Elements == ElementKind::Any && AllItems(a, isInstance));
      }
    }
    return false;
  }

  // Every reference must name an object, and every field and typed array
  // slot must hold the kind its schema says. With those kinds the profile
  // schema has no cycles, so the graph can be walked without a visited set.
  bool Resolve(int32_t rootId) {
    // Both pools must be converted before the checks below, which follow Object as an index.
    // Running over the pools instead of the objects reaches each stored value once.
    for (Value& member : _graph.Values) {
      if (!ResolveValue(member)) return false;
    }
    for (Slot& slot : _graph.Slots) {
      if (!ResolveValue(slot.Item)) return false;
    }
    const ClassSchema& rootClass = _schema.Classes[_schema.RootClass];
    const auto root = _ids.Find(rootId);
    // Offset 1 is where the root id stands in the header, right behind the type byte.
    if (!root) return Fail("The root object " + std::to_string(rootId) + " is not in the data", 1);
    _graph.Root = *root;
    if (!IsInstance(Value::OfObject(_graph.Root), _schema.RootClass)) {
      return Fail("The root object is not a " + rootClass.Name, _graph.Objects[_graph.Root].Offset);
    }
    for (const Object& object : _graph.Objects) {
      if (object.Kind == ObjectKind::Class) {
        const ClassSchema& cls = _schema.Classes[object.Class];
        const auto members = _graph.Members(object);
        // The members can be indexed by field because ReadClassValues stored one per schema field.
        // Objects that the root does not reach are checked as well.
        for (size_t f = 0; f < cls.Fields.size(); ++f) {
          const Value& v = members[f];
          if (!Fits(v, cls.Fields[f])) {
            // Byte 0 belongs to the stream header, so no value read has offset 0; it marks a field
            // left at its default, and the message then points at the object's record.
            return Fail("The member " + Quoted(cls.Fields[f].Name) + " of " + Quoted(cls.Name) +
                            " holds the wrong kind of value",
                        v.Offset != 0 ? v.Offset : object.Offset);
          }
        }
      }
      // Arrays of kind Any have no slot type of their own and are judged by the fields that refer
      // to them; primitive arrays have no slots to check.
      if (object.Kind == ObjectKind::Array &&
          (object.Elements == ElementKind::String || object.Elements == ElementKind::Class)) {
        for (const Slot& slot : _graph.Items(object)) {
          const bool fits = object.Elements == ElementKind::String ? IsObjectOf(slot.Item, ObjectKind::String)
                                                                   : IsInstance(slot.Item, object.Class);
          if (!fits) return Fail("An array slot holds the wrong kind of value", slot.Item.Offset);
        }
      }
    }
    return true;
  }

  ByteCursor _in;
  // Held by reference, so the schema has to outlive the reader. The graph stores class indices,
  // which have a meaning only together with this same schema.
  const Schema& _schema;
  Graph _graph;
  std::vector<Value> _memberStack;  // members of the class records being read, innermost last
  std::vector<Slot> _slotStack;     // slots of the arrays being read, innermost last
  IdTable _ids;
  std::unordered_map<int32_t, std::string> _libraries;  // library id -> full name
  std::unordered_map<int32_t, ClassLayout> _layouts;    // id of a class record -> its layout
};

}  // namespace

// The size is checked before the reader exists, because the reader keeps offsets in 32 bits and
// sizes its reserves by the input. With no cursor yet to record a failure, the message states its
// byte position itself. The strings of the returned graph are views of bytes, so the caller must
// keep that buffer alive and unchanged as long as the graph.
Result<Graph> ReadGraph(std::span<const uint8_t> bytes, const Schema& schema) {
  if (bytes.size() > Limits::MaxStreamBytes) {
    return Result<Graph>::Failure("The data is " + std::to_string(bytes.size()) + " bytes long, above the limit of " +
                                  std::to_string(Limits::MaxStreamBytes) + " bytes, at byte " +
                                  std::to_string(Limits::MaxStreamBytes) + ".");
  }
  return StreamReader(bytes, schema).Read();
}

}  // namespace Nrbf
