// Bounds on JSON from outside: a text nested deeper than the parser, the printer and the
// destructor can recurse, or longer than its file may be, is refused before parsing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "stand_ins/remote_config/remote_values.h"
#include "stand_ins/support/json_text.h"

namespace {

std::string Nested(size_t depth, const std::string& open, const std::string& close, const std::string& inner = "1") {
  std::string text;
  for (size_t i = 0; i < depth; ++i) text += open;
  text += inner;
  for (size_t i = 0; i < depth; ++i) text += close;
  return text;
}

TEST(JsonBounds, DepthIsCountedOutsideStringsOnly) {
  struct Case {
    std::string text;
    bool accepted;
  };
  const Case cases[] = {
      {Nested(Sdk::kMaxJsonDepth, "[", "]"), true},
      {Nested(Sdk::kMaxJsonDepth + 1, "[", "]"), false},
      {Nested(Sdk::kMaxJsonDepth + 1, "{\"a\":", "}"), false},
      {Nested(Sdk::kMaxJsonDepth / 2, "{\"a\":[", "]}"), true},
      {"[\"" + std::string(1000, '[') + "\"]", true},
      {"[\"\\\"" + std::string(1000, '{') + "\"]", true},  // an escaped quote does not end the string
      {std::string(1000, ']') + "[", true},                // malformed, but for the parser to say
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    EXPECT_EQ(Sdk::CheckJsonBounds(c.text, 1 << 20).Ok(), c.accepted);
  }
  EXPECT_EQ(Sdk::CheckJsonBounds(Nested(Sdk::kMaxJsonDepth + 1, "[", "]"), 1 << 20).Error(),
            "is nested more than 64 levels deep");
  EXPECT_EQ(Sdk::CheckJsonBounds("[1,2]", 4).Error(), "is longer than 4 bytes");
  EXPECT_TRUE(Sdk::CheckJsonBounds("[1,2]", 5).Ok());
}

TEST(JsonBounds, ParsingRefusesTheBoundsAndBadTextAndGivesTheDocumentOtherwise) {
  EXPECT_EQ(Sdk::ParseBoundedJson(Nested(100000, "[", "]"), 1 << 20).Error(), "is nested more than 64 levels deep");
  EXPECT_EQ(Sdk::ParseBoundedJson("{\"a\":", 1 << 20).Error(), "is not valid JSON");
  const Engine::Result<nlohmann::json> parsed = Sdk::ParseBoundedJson("{\"a\":[1]}", 1 << 20);
  ASSERT_TRUE(parsed.Ok()) << parsed.Error();
  EXPECT_EQ(parsed.Value(), nlohmann::json::parse("{\"a\":[1]}"));
}

// The remote configuration comes from the network and is not cached: a document that
// would crash the reader would crash every start.
TEST(RemoteValues, ADocumentTooDeepOrTooLongIsRefused) {
  struct Case {
    std::string document;
    std::string problem;
  };
  const Case cases[] = {
      {"{\"configs\":" + Nested(100000, "[", "]") + "}", "is nested more than 64 levels deep"},
      {"{\"configs\":" + Nested(100000, "{\"a\":", "}") + "}", "is nested more than 64 levels deep"},
      {"{\"configs\":\"" + std::string(Sdk::kMaxRemoteDocumentBytes, 'x') + "\"}", "is longer than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    const Engine::Result<Sdk::RemoteValues> read = Sdk::ParseRemoteValues(c.document);
    ASSERT_FALSE(read.Ok());
    EXPECT_EQ(read.Error(), c.problem);
  }
  const Engine::Result<Sdk::RemoteValues> read =
      Sdk::ParseRemoteValues("{\"configs\":" + Nested(Sdk::kMaxJsonDepth - 1, "[", "]") + "}");
  ASSERT_TRUE(read.Ok()) << read.Error();
  EXPECT_EQ(read.Value().at("configs"), Nested(Sdk::kMaxJsonDepth - 1, "[", "]"));
}

}  // namespace
