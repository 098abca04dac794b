/*
 * Parses configuration text and converts its values to typed fields, recording problems as text
 * instead of throwing. ParseJsonText checks the bounds, parses, and on a syntax error parses a
 * second time just to find the position. A reader then takes the document through Find and one of
 * the As conversions. Null flows through all of them, and _problem, once set, makes each later
 * call return a default, so the first problem is the one kept.
 */
#include "game/services/json_fields.h"

#include <algorithm>
#include <limits>

#include "stand_ins/support/json_text.h"

namespace Vesk {
namespace {

// Accepts everything and remembers only where the parser gave up.
class ErrorPosition final : public nlohmann::json_sax<Json> {
 public:
  // Stays 0 unless parse_error is called.
  size_t Position = 0;

  // Returning true from these handlers tells the parser to go on.
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
    Position = position;
    // Ends the parse, so the first error's position is kept.
    return false;
  }
};

std::string describePosition(std::string_view text, size_t position) {
  // The parser counts characters read, so the offending one is the last of them.
  size_t offending = std::min(position > 0 ? position - 1 : 0, text.size());
  std::string_view before = text.substr(0, offending);
  size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
  size_t lineStart = before.rfind('\n');
  size_t column = lineStart == std::string_view::npos ? offending + 1 : offending - lineStart;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

Engine::Result<Json> ParseJsonText(std::string_view text) {
  if (const Engine::Status bounded = Sdk::CheckJsonBounds(text, kMaxConfigTextBytes); !bounded)
    return Engine::Result<Json>::Failure(bounded.Error());
  // With exceptions off, a syntax error yields a discarded value that says nothing of where it
  // happened, hence the second pass below.
  Json document = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!document.is_discarded()) return document;
  ErrorPosition finder;
  Json::sax_parse(text, &finder);
  return Engine::Result<Json>::Failure("is not valid JSON near " + describePosition(text, finder.Position));
}

// "GameData" and "iOS" give "GameData.iOS"; at the root the key stands alone.
std::string JsonFields::Member(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string JsonFields::Element(const std::string& path, size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

void JsonFields::Fail(const std::string& path, const std::string& problem) {
  if (!Failed()) _problem = "field '" + path + "' " + problem;
}

// A null object is not a failure even for a required key, since whatever made it null is already
// settled. A key holding JSON null counts as found, and the conversion then refuses it. The
// pointer leads into the document and lasts no longer than it.
const Json* JsonFields::Find(const Json* object, std::string_view key, const std::string& path, bool required) {
  if (!object || Failed()) return nullptr;
  auto found = object->find(key);
  if (found != object->end()) return &*found;
  if (required) Fail(path, "is missing");
  return nullptr;
}

const Json* JsonFields::AsObject(const Json* value, const std::string& path) {
  if (!value || Failed()) return nullptr;
  if (value->is_object()) return value;
  Fail(path, "must be an object");
  return nullptr;
}

const Json* JsonFields::AsList(const Json* value, const std::string& path, bool needsEntries) {
  if (!value || Failed()) return nullptr;
  if (!value->is_array()) {
    Fail(path, "must be a list");
    return nullptr;
  }
  // Checked after the kind, so an empty object is reported as not being a list.
  if (needsEntries && value->empty()) {
    Fail(path, "must be a list with at least one entry");
    return nullptr;
  }
  return value;
}

std::string JsonFields::AsString(const Json* value, const std::string& path, bool needsText) {
  if (!value || Failed()) return {};
  if (!value->is_string()) {
    Fail(path, needsText ? "must be a non-empty string" : "must be a string");
    return {};
  }
  const std::string& text = value->get_ref<const std::string&>();
  if (needsText && text.empty()) Fail(path, "must be a non-empty string");
  return text;
}

int32_t JsonFields::AsInt(const Json* value, const std::string& path, bool nonNegative) {
  if (!value || Failed()) return 0;
  const char* expected = nonNegative ? "must be a non-negative integer" : "must be an integer";
  // Numbers written with a fraction or exponent, such as 3.0, are stored as floating point and
  // refused.
  if (!value->is_number_integer()) {
    Fail(path, expected);
    return 0;
  }
  constexpr int64_t largest = std::numeric_limits<int32_t>::max();
  constexpr int64_t smallest = std::numeric_limits<int32_t>::min();
  // Compared as unsigned before any conversion: 18446744073709551615 read as int64_t would turn
  // into -1, and 4294967296 cut to 32 bits would become 0. The parser stores integers without a
  // minus sign as unsigned, so this covers the upper limit for parsed text.
  if (value->is_number_unsigned() && value->get<uint64_t>() > static_cast<uint64_t>(largest)) {
    Fail(path, "is too large (at most 2147483647)");
    return 0;
  }
  int64_t number = value->get<int64_t>();
  // With nonNegative, -5 is refused as not being a non-negative integer; without it -5 passes, and
  // -3000000000 is too small.
  if (number < (nonNegative ? 0 : smallest)) {
    Fail(path, nonNegative ? expected : "is too small (at least -2147483648)");
    return 0;
  }
  return static_cast<int32_t>(number);
}

Data::Color JsonFields::AsColor(const Json* value, const std::string& path) {
  if (!value || Failed()) return {};
  // Stays empty both for a value that is no string and for text ParseHexColor cannot read, so the
  // two share one message.
  std::optional<Data::Color> color;
  if (value->is_string()) color = Data::ParseHexColor(value->get_ref<const std::string&>());
  if (!color) Fail(path, "must be a colour written as \"#RRGGBB\" or \"#RRGGBBAA\"");
  return color.value_or(Data::Color{});
}

}  // namespace Vesk
