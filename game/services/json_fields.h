#pragma once
// Reading typed fields out of a parsed JSON document without exceptions (the browser
// build cannot catch them). The first problem met is kept with the dotted path of the
// field it concerns ("Themes[2].Price"); later reads then return defaults, so a
// record reader can run to its end and check once.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/result.h"
#include "game/data/color.h"

namespace Vesk {

using Json = nlohmann::json;

// A configuration text longer than this is not one of ours.
inline constexpr size_t kMaxConfigTextBytes = 1 << 20;

// Parses text; on a syntax error says where, as "is not valid JSON near line 3, column 5".
// A text longer than kMaxConfigTextBytes or nested too deep is refused unparsed.
Engine::Result<Json> ParseJsonText(std::string_view text);

class JsonFields {
 public:
  static std::string Member(const std::string& path, std::string_view key);
  static std::string Element(const std::string& path, size_t index);

  bool Failed() const { return !_problem.empty(); }
  // "field 'Themes[2].Price' must be a non-negative integer", or empty.
  const std::string& Problem() const { return _problem; }
  void Fail(const std::string& path, const std::string& problem);

  // The value at object[key]; nullptr when absent, which is a failure when required.
  const Json* Find(const Json* object, std::string_view key, const std::string& path, bool required);

  // Each conversion takes the value found at path; nullptr gives the default silently,
  // because the reason (absent optional field, earlier failure) is already settled.
  const Json* AsObject(const Json* value, const std::string& path);
  const Json* AsList(const Json* value, const std::string& path, bool needsEntries);
  std::string AsString(const Json* value, const std::string& path, bool needsText);
  int32_t AsInt(const Json* value, const std::string& path, bool nonNegative);
  ::Data::Color AsColor(const Json* value, const std::string& path);

 private:
  std::string _problem;
};

}  // namespace Vesk
