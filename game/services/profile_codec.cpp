/*
 * Translates between a Profile and the object graph that the Nrbf reader and writer understand.
 * Saving runs GraphBuilder over the profile and hands the graph to WriteGraph; loading runs
 * ReadGraph first and then ProfileBuilder, which checks what the schema can't express. Both
 * directions share the one schema from ProfileSchema, and both find fields by position through the
 * index enums, so schema and enums must change together. Null lists, null strings and null entries
 * stay distinct from empty ones both ways.
 */
#include "game/services/profile_codec.h"

#include "nrbf/reader.h"
#include "nrbf/utf8.h"
#include "nrbf/wire.h"
#include "nrbf/writer.h"

namespace Vesk {
namespace {

using Nrbf::FieldKind;
using Nrbf::Graph;
using Nrbf::Object;
using Nrbf::Value;
using Nrbf::ValueKind;

// Indices into ProfileSchema().Classes and into each class's fields.
enum ClassIndex : size_t { ProfileClass, SaveDataClass, NumberDataClass, StringListClass, NumberListClass };
// Each enumerator is the position of a field in BuildSchema's list for that class. The member
// arrays in GraphBuilder are written out in the same order without using these names, so moving a
// field means changing all three places.
enum ProfileField : size_t { BestScoreField, RubyField, ThemesField, CurrentThemeField, HasSavedField, SavedDataField };
enum SaveDataField : size_t { NumbersField, GridPosXField, GridPosYField, ScoreField };
enum NumberDataField : size_t { ValueField, XField, YField };
enum ListField : size_t { ItemsField, SizeField, VersionField };

// The classes must stand in ClassIndex order, because Object fields refer to their class by that
// index. The field names and kinds are part of the file format: renaming one here makes it differ
// from the saves already on disk.
Nrbf::Schema BuildSchema() {
  const std::string game = Nrbf::GameLibrary;
  Nrbf::Schema schema;
  schema.RootClass = ProfileClass;
  schema.Classes = {
      {"Vesk.Profile",
       game,
       {{"BestScore", FieldKind::Int32},
        {"Ruby", FieldKind::Int32},
        {"Themes", FieldKind::Object, StringListClass},
        {"CurrentTheme", FieldKind::String},
        {"HasSaved", FieldKind::Boolean},
        {"SavedData", FieldKind::Object, SaveDataClass}}},
      {"Vesk.Profile+SaveData",
       game,
       {{"Numbers", FieldKind::Object, NumberListClass},
        {"GridPosX", FieldKind::Single},
        {"GridPosY", FieldKind::Single},
        {"Score", FieldKind::Int32}}},
      {"Data.NumberData", game, {{"Value", FieldKind::Int32}, {"X", FieldKind::Int32}, {"Y", FieldKind::Int32}}},
      {"System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
       "PublicKeyToken=b77a5c561934e089]]",
       "",
       {{"_items", FieldKind::StringArray}, {"_size", FieldKind::Int32}, {"_version", FieldKind::Int32}}},
      {"System.Collections.Generic.List`1[[Data.NumberData, " + game + "]]",
       "",
       {{"_items", FieldKind::ObjectArray, NumberDataClass},
        {"_size", FieldKind::Int32},
        {"_version", FieldKind::Int32}}},
  };
  return schema;
}

// ---- profile -> graph ----

// Mono's List<T> starts with no room, grows to 4 on the first Add and doubles.
uint32_t ListCapacity(size_t count) {
  // An empty list gets an array of length 0, not 4.
  if (count == 0) return 0;
  // Five entries, for example, go from 4 to 8, while exactly four stay at 4. The loop counts in 64
  // bits so that doubling can't wrap round before it reaches a large count.
  uint64_t capacity = 4;
  while (capacity < count) capacity *= 2;
  return static_cast<uint32_t>(capacity);
}

// Builds one graph and is then spent: Build moves _graph out, and _emptyString would still hold an
// index into it. ProfileToGraph therefore makes a new builder for each call.
class GraphBuilder {
 public:
  Graph Build(const Profile& p) {
    // The profile, two lists with their arrays, the board, and one object per entry.
    const size_t themes = p.Themes ? p.Themes->size() : 0;
    // These counts only size the reservations below; they save reallocations and don't limit what
    // may be added.
    const size_t numbers = p.SavedData && p.SavedData->Numbers ? p.SavedData->Numbers->size() : 0;
    _graph.Objects.reserve(8 + themes + numbers);
    _graph.Values.reserve(16 + 3 * numbers);
    _graph.Slots.reserve(themes + numbers);
    size_t text = p.CurrentTheme ? p.CurrentTheme->size() : 0;
    if (p.Themes)
      for (const auto& theme : *p.Themes) text += theme ? theme->size() : 0;
    _graph.Text.reserve(text);
    // The root is added before anything it refers to, but its members are set last, since they
    // need the indices that the Add calls return.
    const uint32_t root = _graph.AddClass(ProfileClass);
    _graph.Root = root;
    const Value themeList = p.Themes ? Value::OfObject(AddStringList(*p.Themes)) : Value::Null();
    const Value current = p.CurrentTheme ? Value::OfObject(AddString(*p.CurrentTheme)) : Value::Null();
    const Value saved = p.SavedData ? Value::OfObject(AddSaveData(*p.SavedData)) : Value::Null();
    const Value members[] = {
        Value::OfInt32(p.BestScore), Value::OfInt32(p.Ruby), themeList, current, Value::OfBoolean(p.HasSaved), saved};
    _graph.SetMembers(root, members);
    return std::move(_graph);
  }

 private:
  // In .NET every empty string is the one String.Empty instance.
  uint32_t AddString(const std::string& text) {
    // The first empty string is added as usual and its index remembered; later ones return that
    // index, so two empty theme ids share one object.
    if (text.empty() && _emptyString) return *_emptyString;
    // The ASCII test comes first because plain ASCII is already valid UTF-8 and needs no search
    // for bad bytes.
    const bool valid = Nrbf::IsAscii(text) || Nrbf::FindInvalidUtf8(text) == std::string::npos;
    const uint32_t index = valid ? _graph.AddString(text) : _graph.AddString(Nrbf::ToValidUtf8(text));
    if (text.empty()) _emptyString = index;
    return index;
  }

  // Wraps an item array that has already been added. The count goes in twice, as _size and as
  // _version, and it is the number of entries including nulls, not the array's capacity.
  uint32_t AddList(size_t listClass, uint32_t items, size_t count) {
    const uint32_t list = _graph.AddClass(static_cast<uint32_t>(listClass));
    const auto size = static_cast<int32_t>(count);
    const Value members[] = {Value::OfObject(items), Value::OfInt32(size), Value::OfInt32(size)};
    _graph.SetMembers(list, members);
    return list;
  }

  // Slots go straight into the graph's pool: adding a string or a number
  // adds no slots, so each array's slots stay together.
  uint32_t AddStringList(const std::vector<std::optional<std::string>>& themes) {
    // The array's length is the capacity, and only non-null entries get a slot. For the themes
    // "a", null, "b" the length is 4, the slots have indices 0 and 2, Count is 2 and _size is 3.
    const uint32_t items = _graph.AddArray(Nrbf::ElementKind::String, ListCapacity(themes.size()));
    const auto first = static_cast<uint32_t>(_graph.Slots.size());
    for (size_t i = 0; i < themes.size(); ++i) {
      if (themes[i]) _graph.Slots.push_back({static_cast<uint32_t>(i), Value::OfObject(AddString(*themes[i]))});
    }
    // The array is looked up by index again because AddString has added objects since, and a
    // reference taken earlier could dangle if Objects had grown.
    _graph.Objects[items].First = first;
    _graph.Objects[items].Count = static_cast<uint32_t>(_graph.Slots.size()) - first;
    return AddList(StringListClass, items, themes.size());
  }

  uint32_t AddNumberList(const std::vector<std::optional<Data::NumberData>>& numbers) {
    const uint32_t items = _graph.AddArray(Nrbf::ElementKind::Class, ListCapacity(numbers.size()));
    _graph.Objects[items].Class = NumberDataClass;
    const auto first = static_cast<uint32_t>(_graph.Slots.size());
    for (size_t i = 0; i < numbers.size(); ++i) {
      if (!numbers[i]) continue;
      // Each number is an object of its own, even when two entries are equal. Its members are
      // complete before its slot is pushed.
      const uint32_t number = _graph.AddClass(NumberDataClass);
      const Value members[] = {Value::OfInt32(numbers[i]->Value), Value::OfInt32(numbers[i]->X),
                               Value::OfInt32(numbers[i]->Y)};
      _graph.SetMembers(number, members);
      _graph.Slots.push_back({static_cast<uint32_t>(i), Value::OfObject(number)});
    }
    _graph.Objects[items].First = first;
    _graph.Objects[items].Count = static_cast<uint32_t>(_graph.Slots.size()) - first;
    return AddList(NumberListClass, items, numbers.size());
  }

  uint32_t AddSaveData(const Profile::SaveData& s) {
    const uint32_t save = _graph.AddClass(SaveDataClass);
    const Value numbers = s.Numbers ? Value::OfObject(AddNumberList(*s.Numbers)) : Value::Null();
    const Value members[] = {numbers, Value::OfSingle(s.GridPosX), Value::OfSingle(s.GridPosY),
                             Value::OfInt32(s.Score)};
    _graph.SetMembers(save, members);
    return save;
  }

  Graph _graph;
  std::optional<uint32_t> _emptyString;
};

// ---- graph -> profile ----

// The reader has checked every field's kind; what is left is the meaning of a
// list (its backing array must exist and hold at least _size slots) and the
// total text, since a string shared by many slots is copied into each.
class ProfileBuilder {
 public:
  // Keeps a reference, so the graph must outlive the builder.
  explicit ProfileBuilder(const Graph& graph) : _graph(graph) {}

  Nrbf::Result<Profile> Build() {
    const auto root = _graph.Members(_graph.Objects[_graph.Root]);
    Profile p;
    p.BestScore = root[BestScoreField].AsInt32();
    p.Ruby = root[RubyField].AsInt32();
    p.HasSaved = root[HasSavedField].AsBoolean();
    if (!Text(root[CurrentThemeField], p.CurrentTheme)) return Failure();
    // A new Profile starts with an empty theme list, so it is cleared first; otherwise a null list
    // in the file would come back as an empty one.
    p.Themes.reset();
    if (const Object* list = Target(root[ThemesField])) {
      if (!ReadThemes(*list, p.Themes.emplace())) return Failure();
    }
    if (const Object* save = Target(root[SavedDataField])) {
      if (!ReadSaveData(*save, p.SavedData.emplace())) return Failure();
    }
    return p;
  }

 private:
  Nrbf::Result<Profile> Failure() const { return Nrbf::Result<Profile>::Failure(_error); }

  // Returns false so that a caller can record the problem and leave in one statement. The false
  // travels up to Build, which turns _error into the failed result.
  bool Fail(const std::string& problem, size_t offset) {
    _error = problem + " at byte " + std::to_string(offset) + ".";
    return false;
  }

  // Gives null for a value that refers to no object, which callers read as a null field.
  const Object* Target(const Value& v) const {
    return v.Kind == ValueKind::Object ? &_graph.Objects[v.Object] : nullptr;
  }

  bool Text(const Value& v, std::optional<std::string>& out) {
    const Object* string = Target(v);
    // A null string is no error: out is left as it was, which is empty for the callers here.
    if (!string) return true;
    // Counted per use and before the copy is made. A string of 1,000 bytes shared by 50 slots adds
    // 50,000, so a small file can't unfold into an enormous profile.
    _textBytes += string->Count;
    if (_textBytes > Nrbf::Limits::MaxDecodedTextBytes) {
      return Fail("The profile's text adds up to more than " + std::to_string(Nrbf::Limits::MaxDecodedTextBytes) +
                      " bytes once every use of a shared string is counted",
                  v.Offset != 0 ? v.Offset : string->Offset);
    }
    out.emplace(_graph.TextOf(*string));
    return true;
  }

  bool ListShape(const Object& list, const char* what, const Object*& items, uint32_t& size) {
    const auto members = _graph.Members(list);
    items = Target(members[ItemsField]);
    // The list itself may be null, and callers deal with that before coming here; a list without
    // its array is refused.
    if (!items) return Fail(std::string("The ") + what + " has no item array", list.Offset);
    const int32_t count = members[SizeField].AsInt32();
    // The sign is tested first because a negative count would turn into a huge one in the cast.
    // With an array of length 4, a _size of 0 to 4 passes and 5 is refused. This also bounds the
    // resize that follows by the array's length.
    if (count < 0 || static_cast<uint32_t>(count) > items->Length) {
      return Fail(std::string("The ") + what + " claims " + std::to_string(count) + " entries but has room for " +
                      std::to_string(items->Length),
                  list.Offset);
    }
    size = static_cast<uint32_t>(count);
    return true;
  }

  // Calls each(index, value) for the non-null slots below size, in order.
  template <class Each>
  bool ForEachItem(const Object& items, uint32_t size, Each&& each) const {
    for (const Nrbf::Slot& slot : _graph.Items(items)) {
      // Slots come in rising index order, so the first one at or past size ends the walk. Items
      // left in the spare capacity are ignored.
      if (slot.Index >= size) break;
      if (!each(slot.Index, slot.Item)) return false;
    }
    return true;
  }

  bool ReadThemes(const Object& list, std::vector<std::optional<std::string>>& themes) {
    const Object* items = nullptr;
    uint32_t size = 0;
    if (!ListShape(list, "theme list", items, size)) return false;
    // Every entry starts out null, and only slots that hold a string are filled, so null entries
    // keep their positions.
    themes.resize(size);
    return ForEachItem(*items, size, [&](uint32_t i, const Value& v) { return Text(v, themes[i]); });
  }

  bool ReadSaveData(const Object& save, Profile::SaveData& s) {
    const auto members = _graph.Members(save);
    s.GridPosX = members[GridPosXField].AsSingle();
    s.GridPosY = members[GridPosYField].AsSingle();
    s.Score = members[ScoreField].AsInt32();
    // SaveData also starts with an empty list; clearing it keeps a null list in the file null.
    s.Numbers.reset();
    const Object* list = Target(members[NumbersField]);
    if (!list) return true;
    const Object* items = nullptr;
    uint32_t size = 0;
    if (!ListShape(*list, "list of numbers", items, size)) return false;
    auto& numbers = s.Numbers.emplace(size);
    return ForEachItem(*items, size, [&](uint32_t i, const Value& v) {
      // Only non-null items get here and the reader has checked their kind, so the object index is
      // used without going through Target.
      const auto n = _graph.Members(_graph.Objects[v.Object]);
      numbers[i] = Data::NumberData{n[ValueField].AsInt32(), n[XField].AsInt32(), n[YField].AsInt32()};
      return true;
    });
  }

  const Graph& _graph;
  std::string _error;
  size_t _textBytes = 0;
};

}  // namespace

const Nrbf::Schema& ProfileSchema() {
  // Built on the first call and shared from then on; the language makes this initialization happen
  // once even with several threads.
  static const Nrbf::Schema schema = BuildSchema();
  return schema;
}

Nrbf::Graph ProfileToGraph(const Profile& profile) { return GraphBuilder().Build(profile); }

std::vector<uint8_t> EncodeProfile(const Profile& profile) {
  return Nrbf::WriteGraph(ProfileToGraph(profile), ProfileSchema());
}

Nrbf::Result<Profile> ProfileFromGraph(const Nrbf::Graph& graph) { return ProfileBuilder(graph).Build(); }

Nrbf::Result<Profile> DecodeProfile(std::span<const uint8_t> bytes) {
  // A stream the reader refuses never reaches ProfileBuilder; the reader's own message is passed
  // on unchanged.
  auto graph = Nrbf::ReadGraph(bytes, ProfileSchema());
  if (!graph) return Nrbf::Result<Profile>::Failure(graph.Error());
  return ProfileFromGraph(graph.Value());
}

}  // namespace Vesk
