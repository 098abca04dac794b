/*
 * Appends to one byte vector and returns the builder from each writing call, so a test chains
 * calls in stream order and reads the result from Bytes(). Ids, counts and record order are
 * written as given, without checks, which is what makes damaged streams possible. Class and array
 * records only announce what follows: the caller must append the member values or elements next,
 * in the declared order. Class() gets its declarations from SchemaMembers() and passes them to
 * TypedClass().
 */
#pragma once
// Writes MS-NRBF streams record by record, for files no writer of ours would
// make: damaged ones, and legal forms .NET's writer does not use.
#include <cstdint>
#include <string>
#include <vector>

#include "game/services/profile_codec.h"
#include "nrbf/wire.h"

namespace TestSupport {

// Classes of Vesk::ProfileSchema(), by index.
enum ProfileClasses : size_t { ProfileClass, SaveDataClass, NumberDataClass, StringListClass, NumberListClass };

// One member of a typed class record: its name, BinaryTypeEnumeration code and
// additional info bytes.
struct MemberDeclaration {
  std::string Name;
  uint8_t Type = 0;
  // Empty for types 1 and 6, one primitive code for type 0, a prefixed name for type 3, and a name
  // with a library id for type 4.
  std::vector<uint8_t> Info;
};

class StreamBuilder {
 public:
  StreamBuilder& Byte(uint8_t b) {
    _bytes.push_back(b);
    return *this;
  }
  // Lowest byte first on any host: 258 becomes 02 01 00 00. The shift is done on the unsigned
  // value, so -1 gives four FF bytes.
  StreamBuilder& Int32(int32_t v) {
    for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  StreamBuilder& Raw(const std::vector<uint8_t>& bytes) {
    _bytes.insert(_bytes.end(), bytes.begin(), bytes.end());
    return *this;
  }
  // A length-prefixed string with the shortest prefix.
  StreamBuilder& String(const std::string& s) {
    Raw(Prefix(s));
    _bytes.insert(_bytes.end(), s.begin(), s.end());
    return *this;
  }

  // Must be the first record. With the default root id, the object meant as the root needs id 1.
  StreamBuilder& Header(int32_t rootId = 1, int32_t headerId = -1, int32_t major = 1, int32_t minor = 0) {
    return Byte(0).Int32(rootId).Int32(headerId).Int32(major).Int32(minor);
  }
  // The default id 2 matches the library defaults of the class and array methods. SchemaMembers()
  // has that id fixed in its bytes, so another id here does not reach the member declarations.
  StreamBuilder& Library(int32_t id = 2, const std::string& name = Nrbf::GameLibrary) {
    return Byte(12).Int32(id).String(name);
  }
  StreamBuilder& End() { return Byte(11); }

  // The class record .NET writes for the first object of a schema class.
  StreamBuilder& Class(size_t cls, int32_t id, int32_t library = 2) {
    // A schema class without a library is written as a system class, whatever library id was
    // passed.
    const auto& c = Vesk::ProfileSchema().Classes[cls];
    return TypedClass(id, c.Name, SchemaMembers(cls), c.Library.empty() ? 0 : library);
  }
  // A class record with member types; library 0 makes it a system class record.
  StreamBuilder& TypedClass(int32_t id, const std::string& name, const std::vector<MemberDeclaration>& members,
                            int32_t library = 2) {
    Byte(library == 0 ? 4 : 5).Int32(id).String(name).Int32(static_cast<int32_t>(members.size()));
    // The format wants all names, then all type codes, then all extra info, not member by member.
    // Members A (type 0, info 8) and B (type 1, no info) give A, B, 0, 1, 8.
    for (const MemberDeclaration& m : members) String(m.Name);
    for (const MemberDeclaration& m : members) Byte(m.Type);
    for (const MemberDeclaration& m : members) Raw(m.Info);
    return library == 0 ? *this : Int32(library);
  }
  // A class record without member types (.NET's TypesWhenNeeded form).
  StreamBuilder& UntypedClass(int32_t id, const std::string& name, const std::vector<std::string>& members,
                              int32_t library = 2) {
    Byte(library == 0 ? 2 : 3).Int32(id).String(name).Int32(static_cast<int32_t>(members.size()));
    for (const std::string& m : members) String(m);
    return library == 0 ? *this : Int32(library);
  }
  // Takes its name and members from the earlier class record whose object id is metadataId, so
  // only the values follow.
  StreamBuilder& ClassWithId(int32_t id, int32_t metadataId) { return Byte(1).Int32(id).Int32(metadataId); }

  StreamBuilder& Ref(int32_t id) { return Byte(9).Int32(id); }
  StreamBuilder& Null() { return Byte(10); }
  // The count is one byte, so a run longer than 255 needs ManyNulls().
  StreamBuilder& Nulls(uint8_t count) { return Byte(13).Byte(count); }
  StreamBuilder& ManyNulls(int32_t count) { return Byte(14).Int32(count); }
  StreamBuilder& Str(int32_t id, const std::string& s) { return Byte(6).Int32(id).String(s); }
  StreamBuilder& StringArray(int32_t id, int32_t length) { return Byte(17).Int32(id).Int32(length); }
  StreamBuilder& ObjectArray(int32_t id, int32_t length) { return Byte(16).Int32(id).Int32(length); }
  // Writes a one-dimensional array of class elements. The element name has no "[]" here, unlike
  // the declaration of a member that holds such an array.
  StreamBuilder& NumberArray(int32_t id, int32_t length, int32_t library = 2) {
    return Byte(7).Int32(id).Byte(0).Int32(1).Int32(length).Byte(4).String("Data.NumberData").Int32(library);
  }

  // The reference is valid only while the builder lives, and later calls change what it shows.
  const std::vector<uint8_t>& Bytes() const { return _bytes; }

  // Holds the byte count in groups of seven bits, lowest first, with the high bit set on every
  // byte but the last. A length of 300 gives AC 02, and an empty string gives a single 0.
  static std::vector<uint8_t> Prefix(const std::string& s) {
    std::vector<uint8_t> out;
    auto n = static_cast<uint32_t>(s.size());
    while (n >= 0x80) {
      out.push_back(static_cast<uint8_t>(n | 0x80));
      n >>= 7;
    }
    out.push_back(static_cast<uint8_t>(n));
    return out;
  }

  static std::vector<uint8_t> NameInfo(const std::string& name) {
    std::vector<uint8_t> out = Prefix(name);
    out.insert(out.end(), name.begin(), name.end());
    return out;
  }

  // The members of a schema class as .NET declares them.
  static std::vector<MemberDeclaration> SchemaMembers(size_t cls) {
    const auto& schema = Vesk::ProfileSchema();
    std::vector<MemberDeclaration> out;
    for (const auto& f : schema.Classes[cls].Fields) {
      MemberDeclaration m{f.Name, 0, {}};
      switch (f.Kind) {
        case Nrbf::FieldKind::Int32:
          // Type 0 means a primitive, and the info byte says which one.
          m.Type = 0, m.Info = {8};
          break;
        case Nrbf::FieldKind::Boolean:
          m.Type = 0, m.Info = {1};
          break;
        case Nrbf::FieldKind::Single:
          m.Type = 0, m.Info = {11};
          break;
        case Nrbf::FieldKind::String:
          m.Type = 1;
          break;
        case Nrbf::FieldKind::StringArray:
          m.Type = 6;
          break;
        case Nrbf::FieldKind::Object:
        case Nrbf::FieldKind::ObjectArray: {
          const auto& target = schema.Classes[f.Class];
          const std::string name = target.Name + (f.Kind == Nrbf::FieldKind::ObjectArray ? "[]" : "");
          m.Info = NameInfo(name);
          if (target.Library.empty()) {
            m.Type = 3;
          } else {
            m.Type = 4;
            // Library id 2 as a little-endian 32-bit number, the same bytes Int32(2) would append.
            for (uint8_t b : {2, 0, 0, 0}) m.Info.push_back(b);
          }
          break;
        }
      }
      out.push_back(m);
    }
    return out;
  }

 private:
  std::vector<uint8_t> _bytes;
};

}  // namespace TestSupport
