/*
 * Turns an object graph into an MS-NRBF byte stream. After the header, a queue starting with the
 * root drives the work: writing one object gives ids to the objects it refers to and queues those
 * seen for the first time, so they follow breadth first. Strings are the exception and are written
 * in place at first sight. Ids for objects and libraries come from one counter, so the order of
 * look-ups decides the numbers in the output. A library record has to be out before the record
 * that names it is begun.
 */
#include "nrbf/writer.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <string>
#include <string_view>

#include "nrbf/wire.h"

namespace Nrbf {
namespace {

class GraphWriter {
 public:
  GraphWriter(const Graph& graph, const Schema& schema)
      : _graph(graph),
        _schema(schema),
        _idOf(graph.Objects.size(), 0),
        _metadataOf(schema.Classes.size(), 0),
        _librariesDefined(schema.Classes.size(), false) {
    // The vector's size serves as capacity and _used marks the real end; Write cuts off the rest.
    _out.resize(EstimatedSize());
  }

  std::vector<uint8_t> Write() {
    // Looked up before anything else, so the root takes id 1, and the header can name it before
    // its record exists.
    const int32_t rootId = Lookup(_graph.Root).Id;
    _queue.push_back(_graph.Root);
    Record(RecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(-1);  // HeaderId, as BinaryFormatter writes it
    Int32(1);   // MajorVersion
    Int32(0);   // MinorVersion
    // WriteObject may append to the queue. An object enters it only when its id is new, so shared
    // objects are written once and cycles come to an end.
    while (!_queue.empty()) {
      const uint32_t index = _queue.front();
      _queue.pop_front();
      WriteObject(index);
    }
    Record(RecordType::MessageEnd);
    _out.resize(_used);
    // Gives the buffer away, so a GraphWriter is good for one Write.
    return std::move(_out);
  }

 private:
  struct LookupResult {
    int32_t Id = 0;
    bool IsNew = false;
  };

  // BinaryFormatter's id generator: every look-up moves the counter, even of
  // an object that already has an id, except a repeat of the look-up just
  // before. Identities: object index >= 0, a library -1 - its number.
  LookupResult LookupIdentity(int64_t identity, int32_t& slot) {
    // Looking up A, B, A, A, C gives 1, 2, 1, 1, 4: the second A uses up 3 although it keeps its
    // id, and the third returns here without moving the counter. IsNew is false here, so a repeat
    // is not queued or written again.
    if (identity == _previous) return {_previousId, false};
    const int32_t next = _counter++;
    LookupResult result{slot, false};
    if (slot == 0) {
      slot = next;
      result = {next, true};
    }
    _previous = identity;
    _previousId = result.Id;
    return result;
  }

  LookupResult Lookup(uint32_t index) { return LookupIdentity(index, _idOf[index]); }

  // Returns the id of a library and, at its first use, also writes its record into the output. It
  // must therefore not be called for a new library while another record is half written. A known
  // name returns early and leaves the counter alone.
  int32_t LibraryId(const std::string& name) {
    auto it = _libraries.find(name);
    if (it != _libraries.end()) return it->second;
    int32_t slot = 0;
    // The first library gets identity -1, the second -2, so none can equal an object index.
    const int64_t identity = -1 - static_cast<int64_t>(_libraries.size());
    const int32_t id = LookupIdentity(identity, slot).Id;
    _libraries.emplace(name, id);
    Record(RecordType::BinaryLibrary);
    Int32(id);
    String(name);
    return id;
  }

  // About the size of the stream, so the buffer rarely grows: text, a record
  // header per object, a reference per slot and member, and the class records.
  size_t EstimatedSize() const {
    size_t size = 256;
    for (const ClassSchema& cls : _schema.Classes)
      size += 2 * (cls.Name.size() + cls.Library.size()) + 64 * cls.Fields.size();
    size += 6 * _graph.Objects.size() + _graph.Text.size() + _graph.Source.size() + 5 * _graph.Slots.size() +
            5 * _graph.Values.size();
    return size;
  }

  // ---- bytes ----

  // The next n bytes of the output, to be filled at once.
  uint8_t* Room(size_t n) {
    // Growing may move the buffer, so a pointer from Room holds only until the next call.
    if (_used + n > _out.size()) _out.resize(std::max(_out.size() * 2, _used + n));
    uint8_t* at = _out.data() + _used;
    _used += n;
    return at;
  }
  void Byte(uint8_t b) { *Room(1) = b; }
  void Record(RecordType t) { Byte(static_cast<uint8_t>(t)); }
  void UInt32(uint32_t v) {
    uint8_t* at = Room(4);
    // Shifting puts the lowest byte first whatever the byte order of the host.
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
  }
  void Int32(int32_t v) { UInt32(static_cast<uint32_t>(v)); }
  // Its length in seven-bit groups, lowest first, then its bytes.
  void String(std::string_view text) {
    // Takes five bytes for the prefix, the most a 32-bit length can need, and gives back the
    // unused ones at the end. A text of 300 bytes has the prefix AC 02, so _used drops by 3.
    uint8_t* at = Room(5 + text.size());
    size_t prefix = 0;
    auto length = static_cast<uint32_t>(text.size());
    while (length >= 0x80) {
      at[prefix++] = static_cast<uint8_t>(length | 0x80);
      length >>= 7;
    }
    at[prefix++] = static_cast<uint8_t>(length);
    std::memcpy(at + prefix, text.data(), text.size());
    _used -= 5 - prefix;
  }

  // A string record, its room taken at once: lists hold thousands.
  void WriteString(int32_t id, std::string_view text) {
    uint8_t* at = Room(5);
    at[0] = static_cast<uint8_t>(RecordType::BinaryObjectString);
    for (int i = 0; i < 4; ++i) at[1 + i] = static_cast<uint8_t>(static_cast<uint32_t>(id) >> (8 * i));
    String(text);
  }

  // ---- records ----

  void WriteObject(uint32_t index) {
    const Object& object = _graph.Objects[index];
    switch (object.Kind) {
      case ObjectKind::Class:
        WriteClass(index, object);
        break;
      case ObjectKind::Array:
        WriteArray(index, object);
        break;
      case ObjectKind::String:  // only when the root is a string
        WriteString(_idOf[index], _graph.TextOf(object));
        break;
    }
  }

  // The library of every class a record names must be defined before it.
  void DefineLibraries(size_t classIndex) {
    if (_librariesDefined[classIndex]) return;
    _librariesDefined[classIndex] = true;
    const ClassSchema& cls = _schema.Classes[classIndex];
    if (!cls.Library.empty()) LibraryId(cls.Library);
    // One level is enough: a class record names the classes of its own fields, not those of their
    // fields.
    for (const FieldSchema& field : cls.Fields) {
      if (field.Kind == FieldKind::Object || field.Kind == FieldKind::ObjectArray) {
        const ClassSchema& target = _schema.Classes[field.Class];
        if (!target.Library.empty()) LibraryId(target.Library);
      }
    }
  }

  void WriteClass(uint32_t index, const Object& object) {
    const ClassSchema& cls = _schema.Classes[object.Class];
    // Has to come before the first byte of the class record, since it may write library records of
    // its own.
    DefineLibraries(object.Class);
    int32_t& metadata = _metadataOf[object.Class];
    // Only the first object of a class carries names and types. Later ones give their own id and
    // the id of that first object, then go straight to the values.
    if (metadata != 0) {
      Record(RecordType::ClassWithId);
      Int32(_idOf[index]);
      Int32(metadata);
    } else {
      metadata = _idOf[index];
      WriteClassMetadata(cls, metadata);
    }
    // The object must hold one value for each schema field, in the same order, because the stream
    // has no names beside the values.
    for (size_t f = 0; f < cls.Fields.size(); ++f) WriteMember(cls.Fields[f], _graph.Members(object)[f]);
  }

  void WriteClassMetadata(const ClassSchema& cls, int32_t id) {
    const bool system = cls.Library.empty();
    Record(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
    Int32(id);
    String(cls.Name);
    Int32(static_cast<int32_t>(cls.Fields.size()));
    // Three passes, because the format groups all names, then all type bytes, then all extra type
    // data.
    for (const FieldSchema& field : cls.Fields) String(field.Name);
    for (const FieldSchema& field : cls.Fields) Byte(static_cast<uint8_t>(BinaryTypeOf(field)));
    for (const FieldSchema& field : cls.Fields) WriteTypeInfo(field);
    // at() relies on DefineLibraries having run for this class.
    if (!system) Int32(_libraries.at(cls.Library));
  }

  BinaryType BinaryTypeOf(const FieldSchema& field) const {
    switch (field.Kind) {
      case FieldKind::Int32:
      case FieldKind::Boolean:
      case FieldKind::Single:
        return BinaryType::Primitive;
      case FieldKind::String:
        return BinaryType::String;
      case FieldKind::StringArray:
        return BinaryType::StringArray;
      case FieldKind::Object:
      case FieldKind::ObjectArray:
        // An array of schema classes gets the same code as a single object; only the "[]" that
        // WriteTypeInfo adds to the name tells them apart.
        return _schema.Classes[field.Class].Library.empty() ? BinaryType::SystemClass : BinaryType::Class;
    }
    return BinaryType::Object;
  }

  // Writes what must follow the byte from BinaryTypeOf, so the two switches have to agree: a
  // primitive code, nothing for strings, or a class name with a library id unless it is a system
  // class.
  void WriteTypeInfo(const FieldSchema& field) {
    switch (field.Kind) {
      case FieldKind::Int32:
        return Byte(static_cast<uint8_t>(PrimitiveType::Int32));
      case FieldKind::Boolean:
        return Byte(static_cast<uint8_t>(PrimitiveType::Boolean));
      case FieldKind::Single:
        return Byte(static_cast<uint8_t>(PrimitiveType::Single));
      case FieldKind::String:
      case FieldKind::StringArray:
        return;
      case FieldKind::Object:
      case FieldKind::ObjectArray: {
        const ClassSchema& target = _schema.Classes[field.Class];
        String(field.Kind == FieldKind::ObjectArray ? target.Name + "[]" : target.Name);
        if (!target.Library.empty()) Int32(_libraries.at(target.Library));
        return;
      }
    }
  }

  // The field's kind decides the form, not the value's. Primitives go out bare, since the class
  // record has already given their type; the rest become records.
  void WriteMember(const FieldSchema& field, const Value& value) {
    switch (field.Kind) {
      case FieldKind::Int32:
      case FieldKind::Single:
        return UInt32(value.Bits);
      case FieldKind::Boolean:
        return Byte(value.Bits != 0 ? 1 : 0);
      default:
        return WriteSlotValue(value);
    }
  }

  // A value that is written as a record: strings in full at their first
  // sight, every other object as a reference (queued at its first sight).
  void WriteSlotValue(const Value& value) {
    switch (value.Kind) {
      case ValueKind::Null:
      // Passed on to WriteBoxed, this kind would fall into the default case and come out as an
      // Int32.
      case ValueKind::OtherPrimitive:
        return Record(RecordType::ObjectNull);
      case ValueKind::Int32:
      case ValueKind::Boolean:
      case ValueKind::Single:
        return WriteBoxed(value);
      case ValueKind::Object:
        break;
    }
    const LookupResult found = Lookup(value.Object);
    const Object& target = _graph.Objects[value.Object];
    // The record carries the new id, so later uses of the same string become references to it.
    if (target.Kind == ObjectKind::String && found.IsNew) return WriteString(found.Id, _graph.TextOf(target));
    Record(RecordType::MemberReference);
    Int32(found.Id);
    // The reference may thus point forward, to a record that appears only when the queue reaches
    // the object.
    if (found.IsNew) _queue.push_back(value.Object);
  }

  void WriteBoxed(const Value& value) {
    // The slot itself has no primitive type, so a type byte precedes the value.
    Record(RecordType::MemberPrimitiveTyped);
    switch (value.Kind) {
      case ValueKind::Boolean:
        Byte(static_cast<uint8_t>(PrimitiveType::Boolean));
        return Byte(value.Bits != 0 ? 1 : 0);
      case ValueKind::Single:
        Byte(static_cast<uint8_t>(PrimitiveType::Single));
        return UInt32(value.Bits);
      default:
        Byte(static_cast<uint8_t>(PrimitiveType::Int32));
        return UInt32(value.Bits);
    }
  }

  void WriteArray(uint32_t index, const Object& array) {
    const int32_t id = _idOf[index];
    switch (array.Elements) {
      case ElementKind::String:
        Record(RecordType::ArraySingleString);
        Int32(id);
        Int32(static_cast<int32_t>(array.Length));
        break;
      case ElementKind::Any:
      case ElementKind::Primitive:  // never reachable from a schema field; written as nulls
        Record(RecordType::ArraySingleObject);
        Int32(id);
        Int32(static_cast<int32_t>(array.Length));
        break;
      case ElementKind::Class: {
        const ClassSchema& cls = _schema.Classes[array.Class];
        const bool system = cls.Library.empty();
        // Before the array's record type, because this may write a library record.
        if (!system) LibraryId(cls.Library);
        Record(RecordType::BinaryArray);
        Int32(id);
        Byte(0);   // single-dimensional
        Int32(1);  // rank
        Int32(static_cast<int32_t>(array.Length));
        Byte(static_cast<uint8_t>(system ? BinaryType::SystemClass : BinaryType::Class));
        // The element's name without "[]", unlike the type data of a member that holds such an
        // array.
        String(cls.Name);
        if (!system) Int32(_libraries.at(cls.Library));
        break;
      }
    }
    WriteSlots(array);
  }

  void WriteSlots(const Object& array) {
    // The first slot not yet written. Items must come in ascending order of Index, or the
    // subtraction wraps. With Length 5 and items at 1 and 2, this writes one null, both items,
    // then a run of two nulls.
    uint32_t next = 0;
    // The items of a primitive array are passed over, so the whole length goes out as one null
    // run.
    if (array.Elements != ElementKind::Primitive) {
      for (const Slot& slot : _graph.Items(array)) {
        WriteNullRun(slot.Index - next);
        WriteSlotValue(slot.Item);
        next = slot.Index + 1;
      }
    }
    WriteNullRun(array.Length - next);
  }

  // Picks the shortest record: one byte for a single null, two for runs up to 255, five beyond
  // that.
  void WriteNullRun(uint32_t count) {
    if (count == 0) return;
    if (count == 1) return Record(RecordType::ObjectNull);
    if (count < 256) {
      Record(RecordType::ObjectNullMultiple256);
      return Byte(static_cast<uint8_t>(count));
    }
    Record(RecordType::ObjectNullMultiple);
    Int32(static_cast<int32_t>(count));
  }

  const Graph& _graph;
  const Schema& _schema;
  std::vector<int32_t> _idOf;           // object index -> id, 0 until looked up
  std::vector<int32_t> _metadataOf;     // class -> id of the record that described it
  std::vector<bool> _librariesDefined;  // class -> DefineLibraries has run for it
  // Full library name -> id, for libraries whose record has been written.
  std::map<std::string, int32_t> _libraries;
  // Objects that have an id but no record yet.
  std::deque<uint32_t> _queue;
  // Starts at 1 because 0 means "no id" in _idOf and _metadataOf.
  int32_t _counter = 1;
  // A value no object or library can have, so the first look-up is never taken for a repeat.
  int64_t _previous = std::numeric_limits<int64_t>::min();
  int32_t _previousId = 0;
  std::vector<uint8_t> _out;
  size_t _used = 0;  // bytes of _out written so far
};

}  // namespace

// Each call has a fresh writer, so ids start over. Class indexes in the graph must refer to this
// same schema.
std::vector<uint8_t> WriteGraph(const Graph& graph, const Schema& schema) { return GraphWriter(graph, schema).Write(); }

}  // namespace Nrbf
