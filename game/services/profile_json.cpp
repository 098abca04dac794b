/*
 * Turns a profile into a single string of JSON and reads such text back. Writing appends field
 * after field to one string, and a float is taken to its exact decimal digits, rounded, laid out
 * and tested by reading it back. Reading takes two passes: JsonParser checks the syntax and builds
 * a tree of JsonValue nodes, then ProfileReader walks the tree and copies it into a Profile,
 * checking keys, types and ranges. Nodes keep their byte offset so that the second pass can still
 * point into the source text. Both passes stop at the first problem and leave one sentence in
 * Error().
 */
#include "game/services/profile_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "game/utils/float_chars.h"
#include "nrbf/bit_cast.h"
#include "nrbf/utf8.h"

namespace Vesk {
namespace {

// ---- floats as .NET's "R" format prints them ----

// Significant digits (no trailing zeros) and the decimal exponent of the first.
struct Decimal {
  // The decimal point is implied after the first digit, so 150 is "15" with exponent 2 and 0.0015
  // is "15" with exponent -3.
  std::string Digits;
  int Exponent = 0;
};

// A float's exact decimal value: a double holds it exactly and glibc prints
// any double exactly given enough digits (a float needs at most 112).
Decimal ExactDecimal(float value) {
  char text[160];
  // This prints 121 significant digits, more than a float can need, so snprintf itself never
  // rounds. The sign is dropped here and handed to GeneralFormat separately.
  std::snprintf(text, sizeof text, "%.120e", std::fabs(static_cast<double>(value)));
  const char* e = std::strchr(text, 'e');
  Decimal d;
  d.Exponent = std::atoi(e + 1);
  // Stopping at the 'e' keeps the exponent's digits out, and testing for digits skips the decimal
  // point whatever character the locale uses for it.
  for (const char* c = text; c < e; ++c) {
    if (*c >= '0' && *c <= '9') d.Digits += *c;
  }
  while (d.Digits.size() > 1 && d.Digits.back() == '0') d.Digits.pop_back();
  return d;
}

// Rounds half away from zero from the exact value, as .NET does.
Decimal RoundTo(Decimal d, size_t digits) {
  // Short values are returned as they are, without padding; GeneralFormat adds the zeros it needs.
  if (d.Digits.size() <= digits) return d;
  // The digits are exact, so the first dropped one decides alone: '5' or more means at least half,
  // whatever follows it.
  const bool up = d.Digits[digits] >= '5';
  d.Digits.resize(digits);
  if (up) {
    // The carry runs left over nines. "1996" cut to three digits is "199", the two nines become
    // zeros and the 1 becomes 2, giving "200", which is then trimmed to "2".
    size_t i = digits;
    while (i > 0 && d.Digits[i - 1] == '9') d.Digits[--i] = '0';
    if (i == 0) {
      // Every kept digit was a nine. "9996" cut to three becomes "000", then "1000", then "100",
      // and the exponent goes up by one because the value reached the next power of ten.
      d.Digits.insert(d.Digits.begin(), '1');
      d.Digits.pop_back();
      ++d.Exponent;
    } else {
      ++d.Digits[i - 1];
    }
  }
  while (d.Digits.size() > 1 && d.Digits.back() == '0') d.Digits.pop_back();
  return d;
}

// .NET's general format: plain digits unless the exponent is below -4 or not
// below the precision; then d.dddE+XX with at least two exponent digits.
std::string GeneralFormat(const Decimal& d, int precision, bool negative) {
  std::string s = negative ? "-" : "";
  const int e = d.Exponent;
  const auto count = static_cast<int>(d.Digits.size());
  // With precision 7, an exponent of 6 still gives plain digits (1234567), while an exponent of 7
  // gives the E form (1E+07).
  if (e > -5 && e < precision) {
    // Digits "15" with exponent -3 need two zeros after the point: 0.0015.
    if (e < 0) return s + "0." + std::string(static_cast<size_t>(-e - 1), '0') + d.Digits;
    // Zeros stand in once the digits run out, so "15" with exponent 2 prints as 150.
    for (int i = 0; i <= e; ++i) s += i < count ? d.Digits[static_cast<size_t>(i)] : '0';
    // Whatever is left after the integer part goes behind the point; "15" with exponent 0 has one
    // digit left and gives 1.5.
    if (count > e + 1) s.append(".").append(d.Digits, static_cast<size_t>(e) + 1);
    return s;
  }
  s += d.Digits[0];
  if (count > 1) s.append(".").append(d.Digits, 1);
  char exponent[16];
  // The sign is written by hand and the number made positive, so that the two-digit minimum counts
  // digits only: exponent -5 gives E-05.
  std::snprintf(exponent, sizeof exponent, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
  return s + exponent;
}

// Tells whether the text loses nothing. The whole text must be consumed, and plain equality is
// enough because SingleToJson has dealt with NaN and zero before it calls this.
bool ParsesBackTo(const std::string& text, float value) {
  float parsed = 0;
  const auto [end, error] = Utils::FloatFromChars(text.data(), text.data() + text.size(), parsed);
  return error == std::errc() && end == text.data() + text.size() && parsed == value;
}

// ---- printing ----

void AppendString(std::string& out, const std::string& s) {
  out += '"';
  // Works byte by byte. Bytes of multi-byte characters match no case and are copied unchanged, so
  // UTF-8 text stays UTF-8.
  for (const char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // The cast matters where char is signed: without it, bytes from 0x80 up would be negative,
        // pass as below 0x20 and be escaped one by one.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
          out += escape;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void AppendOptionalString(std::string& out, const std::optional<std::string>& s) {
  if (s) {
    AppendString(out, *s);
  } else {
    out += "null";
  }
}

void AppendSaveData(std::string& out, const Profile::SaveData& s) {
  out += "{\"Numbers\":";
  // A list that is absent and a list that is empty are different states, written as null and [],
  // and the reader restores each.
  if (!s.Numbers) {
    out += "null";
  } else {
    out += '[';
    for (size_t i = 0; i < s.Numbers->size(); ++i) {
      // The comma comes before the entry rather than after it, so the early continue for an empty
      // entry cannot lose one.
      if (i > 0) out += ',';
      const auto& n = (*s.Numbers)[i];
      // An empty entry is written as null rather than skipped, which keeps the later entries at
      // their index.
      if (!n) {
        out += "null";
        continue;
      }
      out += "{\"Value\":" + std::to_string(n->Value) + ",\"X\":" + std::to_string(n->X) +
             ",\"Y\":" + std::to_string(n->Y) + "}";
    }
    out += ']';
  }
  // Positions go through SingleToJson because std::to_string would print a fixed six decimals and
  // lose precision.
  out += ",\"GridPosX\":" + SingleToJson(s.GridPosX);
  out += ",\"GridPosY\":" + SingleToJson(s.GridPosY);
  out += ",\"Score\":" + std::to_string(s.Score) + "}";
}

// ---- a small JSON reader ----

struct JsonMember;

// One node of the parsed tree. Kind says which of the fields below carries the value; the others
// keep their defaults. JsonMember is only declared so far, which std::vector permits as long as
// the type is complete before the vector is used.
struct JsonValue {
  enum class Type { Null, Boolean, Number, String, Array, Object };
  Type Kind = Type::Null;
  // Byte position where the value starts in the source text, used by ProfileReader in its error
  // messages.
  size_t Offset = 0;
  bool Boolean = false;
  std::string Text;  // a number's source text, or a string's value
  std::vector<JsonValue> Items;
  std::vector<JsonMember> Members;
};

struct JsonMember {
  std::string Key;
  JsonValue Item;
};

// A recursive descent parser for strict JSON: no comments, trailing commas or repeated keys.
// Position and error are never reset, so one object parses one text, and because it holds only a
// view, that text must outlive it.
class JsonParser {
 public:
  explicit JsonParser(std::string_view text) : _text(text) {}

  bool Parse(JsonValue& out) {
    // Checking the whole text first lets ParseString copy raw bytes without looking at them again.
    // Since escapes are also turned into valid UTF-8, every parsed string is valid UTF-8.
    const size_t bad = Nrbf::FindInvalidUtf8(_text);
    if (bad != std::string_view::npos) return Fail("The text is not valid UTF-8", bad);
    SkipSpace();
    if (!ParseValue(out, 0)) return false;
    SkipSpace();
    // Only white space may follow the one root value; "{} x" fails here at byte 3.
    if (_pos != _text.size()) return Fail("Unexpected text follows the profile", _pos);
    return true;
  }

  const std::string& Error() const { return _error; }

 private:
  // Bounds the recursion and with it the stack. The root has depth 0, and the deepest value of a
  // real profile, a field of a number entry, has depth 4.
  static constexpr int MaxDepth = 16;

  // Returns false so that callers can write "return Fail(...)". The first message wins, so the
  // most specific one survives when an outer method fails as well.
  bool Fail(const std::string& problem, size_t offset) {
    if (_error.empty()) _error = problem + " at byte " + std::to_string(offset) + " of the JSON.";
    return false;
  }

  void SkipSpace() {
    while (_pos < _text.size() &&
           (_text[_pos] == ' ' || _text[_pos] == '\t' || _text[_pos] == '\n' || _text[_pos] == '\r')) {
      ++_pos;
    }
  }

  // Moves forward only on a match, so it also serves as a test for optional characters.
  bool Consume(char c) {
    if (_pos < _text.size() && _text[_pos] == c) {
      ++_pos;
      return true;
    }
    return false;
  }

  bool Expect(char c) { return Consume(c) || Fail(std::string("Expected '") + c + "'", _pos); }

  bool Word(std::string_view w) {
    // At the end of the text substr gives an empty view and the comparison fails; _pos never
    // passes the end, so substr cannot throw.
    if (_text.substr(_pos, w.size()) != w) return false;
    _pos += w.size();
    return true;
  }

  // The first character decides the kind. Callers skip white space beforehand and pass a newly
  // made value.
  bool ParseValue(JsonValue& out, int depth) {
    if (depth > MaxDepth) return Fail("The JSON is nested too deeply", _pos);
    out.Offset = _pos;
    if (_pos >= _text.size()) return Fail("The JSON ends too early", _pos);
    const char c = _text[_pos];
    if (c == '{') return ParseObject(out, depth);
    if (c == '[') return ParseArray(out, depth);
    if (c == '"') {
      out.Kind = JsonValue::Type::String;
      return ParseString(out.Text);
    }
    if (c == '-' || (c >= '0' && c <= '9')) return ParseNumber(out);
    if (Word("true") || Word("false")) {
      out.Kind = JsonValue::Type::Boolean;
      // The character was copied before Word moved _pos, so it still tells true from false.
      out.Boolean = c == 't';
      return true;
    }
    // A new JsonValue is already Null, so nothing needs to be set. Word does not look at what
    // follows; in "nullx" the caller stumbles over the x.
    if (Word("null")) return true;
    return Fail("Unexpected character", _pos);
  }

  bool ParseObject(JsonValue& out, int depth) {
    out.Kind = JsonValue::Type::Object;
    ++_pos;
    SkipSpace();
    if (Consume('}')) return true;
    std::unordered_set<std::string> keys;  // a list would make a long object quadratic
    while (true) {
      SkipSpace();
      const size_t keyOffset = _pos;
      std::string key;
      if (_pos >= _text.size() || _text[_pos] != '"') return Fail("Expected a key in quotes", _pos);
      if (!ParseString(key)) return false;
      if (!keys.insert(key).second) return Fail("The key \"" + key + "\" appears twice", keyOffset);
      SkipSpace();
      if (!Expect(':')) return false;
      SkipSpace();
      JsonValue value;
      if (!ParseValue(value, depth + 1)) return false;
      out.Members.push_back({std::move(key), std::move(value)});
      SkipSpace();
      // A comma leads back to the demand for a key, which is how a trailing comma such as {"a":1,}
      // gets refused.
      if (Consume(',')) continue;
      return Expect('}');
    }
  }

  bool ParseArray(JsonValue& out, int depth) {
    out.Kind = JsonValue::Type::Array;
    ++_pos;
    SkipSpace();
    if (Consume(']')) return true;
    while (true) {
      SkipSpace();
      JsonValue item;
      if (!ParseValue(item, depth + 1)) return false;
      out.Items.push_back(std::move(item));
      SkipSpace();
      // After a comma another value is required, so [1,] fails in ParseValue at the bracket.
      if (Consume(',')) continue;
      return Expect(']');
    }
  }

  // Skips a run of digits and tells whether there was at least one.
  bool Digits() {
    const size_t start = _pos;
    while (_pos < _text.size() && _text[_pos] >= '0' && _text[_pos] <= '9') ++_pos;
    return _pos > start;
  }

  bool ParseNumber(JsonValue& out) {
    const size_t start = _pos;
    out.Kind = JsonValue::Type::Number;
    Consume('-');
    // A zero may only stand alone before the point or exponent: 0.5 and -0 pass, 05 does not.
    if (Consume('0')) {
      if (_pos < _text.size() && _text[_pos] >= '0' && _text[_pos] <= '9')
        return Fail("A number has a leading zero", start);
    } else if (!Digits()) {
      return Fail("A number has no digits", start);
    }
    if (Consume('.') && !Digits()) return Fail("A number has no digits after its point", start);
    if (Consume('e') || Consume('E')) {
      // At most one sign is taken; in 1e+-5 the minus is left over and the digit check fails.
      if (!Consume('+')) Consume('-');
      if (!Digits()) return Fail("A number has no digits in its exponent", start);
    }
    // The number stays text because only ProfileReader knows whether an integer or a float is
    // wanted. Each is then converted straight from the source, with no double in between to round
    // it.
    out.Text = std::string(_text.substr(start, _pos - start));
    return true;
  }

  bool Hex4(uint32_t& out) {
    // Checked before the pointers below are formed, since those four bytes must lie inside the
    // text.
    if (_text.size() - _pos < 4) return Fail("A \\u escape is cut short", _pos);
    const auto [end, error] = std::from_chars(_text.data() + _pos, _text.data() + _pos + 4, out, 16);
    // from_chars stops quietly at the first character that is no hex digit, so "12G4" would pass
    // as 0x12 without the test on the end pointer.
    if (error != std::errc() || end != _text.data() + _pos + 4)
      return Fail("A \\u escape is not four hex digits", _pos);
    _pos += 4;
    return true;
  }

  // Splits the code into six-bit groups behind a lead byte that tells the length: 0xe9 becomes
  // 0xc3 0xa9. Surrogates are filtered out by the caller, and a joined pair reaches at most
  // 0x10ffff, so four bytes are enough.
  static void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xc0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xe0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
      out += static_cast<char>(0xf0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (code & 0x3f));
    }
  }

  // A \u escape, joining a surrogate pair. A lone surrogate has no UTF-8 form
  // (.NET would silently write U+FFFD), so it is refused.
  bool ParseUnicodeEscape(std::string& out, size_t escapeOffset) {
    uint32_t code = 0;
    if (!Hex4(code)) return false;
    // A low half is only valid right after a high half, and that case is consumed together with
    // its partner below.
    if (code >= 0xdc00 && code <= 0xdfff) return Fail("A string holds a lone surrogate", escapeOffset);
    if (code >= 0xd800 && code <= 0xdbff) {
      uint32_t low = 0;
      if (!Word("\\u") || !Hex4(low) || low < 0xdc00 || low > 0xdfff) {
        return Fail("A string holds a lone surrogate", escapeOffset);
      }
      code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
    }
    AppendUtf8(out, code);
    return true;
  }

  // Appends the decoded text to out, so callers pass an empty string. It starts on the opening
  // quote and ends just past the closing one.
  bool ParseString(std::string& out) {
    const size_t start = _pos;
    ++_pos;  // the opening quote
    while (true) {
      if (_pos >= _text.size()) return Fail("A string is not closed", start);
      const char c = _text[_pos];
      if (c == '"') {
        ++_pos;
        return true;
      }
      if (static_cast<unsigned char>(c) < 0x20) return Fail("A string holds a raw control character", _pos);
      if (c != '\\') {
        // Copying single bytes cannot split a character wrongly, because quotes and backslashes
        // never occur inside a multi-byte UTF-8 sequence.
        out += c;
        ++_pos;
        continue;
      }
      const size_t escapeOffset = _pos;
      // A backslash as the last byte of the text is reported as an unclosed string, at its opening
      // quote.
      if (++_pos >= _text.size()) return Fail("A string is not closed", start);
      const char e = _text[_pos++];
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u':
          if (!ParseUnicodeEscape(out, escapeOffset)) return false;
          break;
        default:
          return Fail(std::string("Unknown escape \\") + e, escapeOffset);
      }
    }
  }

  std::string_view _text;
  // Next byte to read. It never exceeds _text.size(), which the bounds checks and subtractions
  // here rely on.
  size_t _pos = 0;
  std::string _error;
};

// ---- JSON -> profile ----

// The power of ten of a JSON number's first significant digit (p in
// d.ddd x 10^p). Only its sign is needed: it tells a number too small for a
// float from one too large, which are both far from 1.
long long LeadingPower(std::string_view number) {
  const auto digit = [&](size_t i) { return i < number.size() && number[i] >= '0' && number[i] <= '9'; };
  // Relies on ParseNumber having checked the grammar, so the text is not empty and has digits
  // where they are expected.
  size_t i = number[0] == '-' ? 1 : 0;
  long long power = 0, integerDigits = 0;
  // Counts from the first nonzero digit, so 123.4 has three integer digits and power 2.
  for (; digit(i); ++i) integerDigits += integerDigits > 0 || number[i] != '0' ? 1 : 0;
  bool found = integerDigits > 0;
  if (found) power = integerDigits - 1;
  if (i < number.size() && number[i] == '.') {
    // The first ++i steps over the point. In 0.0012 the first nonzero digit is the third after it,
    // which gives power -3.
    for (long long k = 1; digit(++i); ++k) {
      if (!found && number[i] != '0') power = -k, found = true;
    }
  }
  if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
    // Moves to the character after the e; if that is a sign, the next line steps over it.
    const bool negative = number[++i] == '-';
    if (!digit(i)) ++i;
    long long exponent = 0;
    // The cap keeps a very long exponent from overflowing: even the capped value times ten fits in
    // a long long.
    for (; digit(i); ++i) exponent = std::min(exponent * 10 + (number[i] - '0'), 1000000000000LL);
    // Both parts count: 0.001e50 has -3 from its digits and 50 from its exponent, so its power is
    // 47.
    power += negative ? -exponent : exponent;
  }
  return power;
}

// Fills a Profile from the parsed tree. Only keys that are present are assigned, so the others
// keep what the caller's profile held. After a failure the profile may be half filled and should
// be dropped.
class ProfileReader {
 public:
  bool Read(const JsonValue& root, Profile& p) {
    if (root.Kind != JsonValue::Type::Object) return Fail("The profile must be a JSON object", root.Offset);
    for (const auto& [key, v] : root.Members) {
      bool ok = true;
      if (key == "BestScore") {
        ok = Int(key, v, p.BestScore);
      } else if (key == "Ruby") {
        ok = Int(key, v, p.Ruby);
      } else if (key == "Themes") {
        ok = Themes(v, p.Themes);
      } else if (key == "CurrentTheme") {
        ok = OptionalString(key, v, p.CurrentTheme);
      } else if (key == "HasSaved") {
        ok = Bool(key, v, p.HasSaved);
      } else if (key == "SavedData") {
        ok = SaveData(v, p.SavedData);
      } else {
        // Nodes hold no position for their key, so the message gives the byte where the key's
        // value starts.
        ok = Fail("The key \"" + key + "\" is not part of a profile", v.Offset);
      }
      if (!ok) return false;
    }
    return true;
  }

  const std::string& Error() const { return _error; }

 private:
  // Overwriting is fine here, unlike in the parser, because reading ends with the first failure.
  bool Fail(const std::string& problem, size_t offset) {
    _error = problem + " at byte " + std::to_string(offset) + " of the JSON.";
    return false;
  }

  bool Int(const std::string& key, const JsonValue& v, int32_t& out) {
    if (v.Kind == JsonValue::Type::Number) {
      const char* begin = v.Text.data();
      const char* end = begin + v.Text.size();
      const auto [stop, error] = std::from_chars(begin, end, out);
      // Requiring the whole text refuses 1.0 and 1e3, where from_chars stops early; 2147483648
      // fails with a range error instead.
      if (error == std::errc() && stop == end) return true;
    }
    return Fail(key + " must be a 32-bit integer", v.Offset);
  }

  bool Single(const std::string& key, const JsonValue& v, float& out) {
    // Any other string falls through to the message at the end.
    if (v.Kind == JsonValue::Type::String) {
      if (v.Text == "NaN") {
        out = Nrbf::BitCast<float>(0xffc00000u);  // the NaN .NET produces
        return true;
      }
      if (v.Text == "Infinity" || v.Text == "-Infinity") {
        out = v.Text[0] == '-' ? -INFINITY : INFINITY;
        return true;
      }
    }
    if (v.Kind == JsonValue::Type::Number) {
      const char* begin = v.Text.data();
      const char* end = begin + v.Text.size();
      const auto [stop, error] = Utils::FloatFromChars(begin, end, out);
      if (error == std::errc() && stop == end) return true;
      // The same error stands for both ends of the range. 1e-60 has power -60 and reads as zero,
      // while 1e60 has power 60 and is refused.
      if (error == std::errc::result_out_of_range && stop == end) {
        // Too small for a float reads as zero, as in .NET; too large is refused.
        if (LeadingPower(v.Text) < 0) {
          // Keeps the sign of a vanished negative number, so it is printed again as -0.
          out = v.Text[0] == '-' ? -0.0f : 0.0f;
          return true;
        }
        return Fail(key + " is out of the range of a 32-bit float", v.Offset);
      }
    }
    return Fail(key + " must be a number or \"NaN\", \"Infinity\" or \"-Infinity\"", v.Offset);
  }

  bool Bool(const std::string& key, const JsonValue& v, bool& out) {
    if (v.Kind != JsonValue::Type::Boolean) return Fail(key + " must be true or false", v.Offset);
    out = v.Boolean;
    return true;
  }

  bool OptionalString(const std::string& key, const JsonValue& v, std::optional<std::string>& out) {
    if (v.Kind == JsonValue::Type::Null) {
      out.reset();
      return true;
    }
    if (v.Kind != JsonValue::Type::String) return Fail(key + " must be a string or null", v.Offset);
    out = v.Text;
    return true;
  }

  bool Themes(const JsonValue& v, std::optional<std::vector<std::optional<std::string>>>& out) {
    if (v.Kind == JsonValue::Type::Null) {
      out.reset();
      return true;
    }
    if (v.Kind != JsonValue::Type::Array) return Fail("Themes must be an array or null", v.Offset);
    // Makes the list present even for [], which keeps it distinct from null.
    out.emplace();
    for (const JsonValue& item : v.Items) {
      // The new slot is filled in place, and a null item leaves it empty but still counted, so
      // positions survive.
      if (!OptionalString("Each theme", item, out->emplace_back())) return false;
    }
    return true;
  }

  bool SaveData(const JsonValue& v, std::optional<Profile::SaveData>& out) {
    if (v.Kind == JsonValue::Type::Null) {
      out.reset();
      return true;
    }
    if (v.Kind != JsonValue::Type::Object) return Fail("SavedData must be an object or null", v.Offset);
    // Starts from a default SaveData, so keys missing from the object keep its default values.
    Profile::SaveData& s = out.emplace();
    for (const auto& [key, item] : v.Members) {
      bool ok = true;
      if (key == "Numbers") {
        ok = Numbers(item, s.Numbers);
      } else if (key == "GridPosX") {
        ok = Single(key, item, s.GridPosX);
      } else if (key == "GridPosY") {
        ok = Single(key, item, s.GridPosY);
      } else if (key == "Score") {
        ok = Int(key, item, s.Score);
      } else {
        ok = Fail("The key \"" + key + "\" is not part of SavedData", item.Offset);
      }
      if (!ok) return false;
    }
    return true;
  }

  bool Numbers(const JsonValue& v, std::optional<std::vector<std::optional<Data::NumberData>>>& out) {
    if (v.Kind == JsonValue::Type::Null) {
      out.reset();
      return true;
    }
    if (v.Kind != JsonValue::Type::Array) return Fail("Numbers must be an array or null", v.Offset);
    out.emplace();
    for (const JsonValue& item : v.Items) {
      // The slot is added before the null test so that an empty entry still takes up its place in
      // the list.
      auto& slot = out->emplace_back();
      if (item.Kind == JsonValue::Type::Null) continue;
      if (item.Kind != JsonValue::Type::Object)
        return Fail("Each entry of Numbers must be an object or null", item.Offset);
      Data::NumberData& n = slot.emplace();
      for (const auto& [key, field] : item.Members) {
        bool ok = true;
        if (key == "Value") {
          ok = Int(key, field, n.Value);
        } else if (key == "X") {
          ok = Int(key, field, n.X);
        } else if (key == "Y") {
          ok = Int(key, field, n.Y);
        } else {
          ok = Fail("The key \"" + key + "\" is not part of a number entry", field.Offset);
        }
        if (!ok) return false;
      }
    }
    return true;
  }

  std::string _error;
};

}  // namespace

std::string SingleToJson(float value) {
  // NaN goes first because it fails every comparison below. Neither it nor the infinities has a
  // JSON number form, hence the quotes.
  if (std::isnan(value)) return "\"NaN\"";
  if (std::isinf(value)) return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
  // Both zeros compare equal to 0, so only the sign bit can tell them apart.
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  const bool negative = std::signbit(value);
  // Both attempts round from the exact value, never from each other. 16777216 at seven digits
  // gives 1.677722E+07, which reads back as 16777220, so nine digits are used and print 16777216.
  const Decimal exact = ExactDecimal(value);
  const std::string shortText = GeneralFormat(RoundTo(exact, 7), 7, negative);
  if (ParsesBackTo(shortText, value)) return shortText;
  // Nine significant digits identify any 32-bit float, so no second read-back is needed.
  return GeneralFormat(RoundTo(exact, 9), 9, negative);
}

std::string ProfileToJson(const Profile& p) {
  std::string out =
      "{\"BestScore\":" + std::to_string(p.BestScore) + ",\"Ruby\":" + std::to_string(p.Ruby) + ",\"Themes\":";
  if (!p.Themes) {
    out += "null";
  } else {
    out += '[';
    for (size_t i = 0; i < p.Themes->size(); ++i) {
      if (i > 0) out += ',';
      AppendOptionalString(out, (*p.Themes)[i]);
    }
    out += ']';
  }
  out += ",\"CurrentTheme\":";
  AppendOptionalString(out, p.CurrentTheme);
  // The std::string is needed to start the chain, since two character pointers cannot be added.
  out += std::string(",\"HasSaved\":") + (p.HasSaved ? "true" : "false") + ",\"SavedData\":";
  if (p.SavedData) {
    AppendSaveData(out, *p.SavedData);
  } else {
    out += "null";
  }
  return out + "}";
}

Nrbf::Result<Profile> ProfileFromJson(std::string_view json) {
  JsonValue root;
  JsonParser parser(json);
  if (!parser.Parse(root)) return Nrbf::Result<Profile>::Failure(parser.Error());
  // A new profile supplies the values for missing keys. It is local, so a failed read never hands
  // out a half-filled one.
  Profile profile;
  ProfileReader reader;
  if (!reader.Read(root, profile)) return Nrbf::Result<Profile>::Failure(reader.Error());
  return profile;
}

}  // namespace Vesk
