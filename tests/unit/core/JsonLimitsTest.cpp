/*
 * Checks the limits put on JSON text from outside and the short forms of JSON values used in
 * messages. Text that nests deeper than 64 levels, or is not JSON, comes back as a discarded value
 * with a reason in the caller's string. Values already in memory may nest far deeper, so the head
 * of one has to be built without recursion.
 */
#include "engine/core/JsonLimits.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/DeepJson.h"

namespace {

using nlohmann::json;

// Objects and arrays share one count: an object around 63 arrays makes 64 and passes. In the
// escaped backslash case the string ends before the brackets, so 70 arrays inside the outer one
// make 71.
TEST(JsonLimits, NestingIsCountedOutsideStringsOnly) {
  struct Case {
    const char* what;
    std::string text;
    bool within;
  } cases[] = {
      {"64 arrays", NestedArrays(64), true},
      {"65 arrays", NestedArrays(65), false},
      {"65 objects", std::string(65, '{') + std::string(65, '}'), false},
      {"mixed, 64", "{\"a\":" + NestedArrays(63) + "}", true},
      {"brackets in a string", "[\"" + std::string(500, '[') + "\"]", true},
      {"escaped quote keeps the string open", "[\"\\\"" + std::string(500, '{') + "\"]", true},
      {"escaped backslash closes the string", "[\"\\\\\"," + NestedArrays(70) + "]", false},
      {"unbalanced closers", std::string(100, ']') + NestedArrays(64), true},
      {"80,000 arrays", NestedArrays(80000), false},
  };
  // An empty result means the text is within the limit.
  for (const Case& c : cases) EXPECT_EQ(eng::JsonTooDeep(c.text).empty(), c.within) << c.what;
  // Offsets start at zero: bytes 0 to 63 open the 64 allowed levels, so the 65th bracket is byte
  // 64.
  EXPECT_EQ(eng::JsonTooDeep(NestedArrays(65)), "nests deeper than 64 levels (at byte 64)");
}

TEST(JsonLimits, OutsideTextIsRefusedWhenTooDeepOrNotJsonAndReadOtherwise) {
  std::string why;
  EXPECT_TRUE(eng::ParseOutsideJson(ObjectWithDeepMember("data"), &why).is_discarded());
  EXPECT_NE(why.find("nests deeper than 64"), std::string::npos) << why;
  EXPECT_TRUE(eng::ParseOutsideOrderedJson("{\"a\":", &why).is_discarded());
  EXPECT_NE(why.find("not valid JSON"), std::string::npos) << why;
  json ok = eng::ParseOutsideJson(R"({"a":[1,{"b":"]]]"}]})", &why);
  ASSERT_FALSE(ok.is_discarded());
  EXPECT_EQ(ok["a"][1]["b"], "]]]");
  // Plain json sorts its keys and would give "a" first.
  EXPECT_EQ(eng::ParseOutsideOrderedJson(R"({"z":1,"a":2})").begin().key(), "z");
}

TEST(JsonLimits, TheHeadOfAValueIsItsCompactTextCutWithoutRecursion) {
  EXPECT_EQ(eng::JsonHead(json::parse(R"({"a": [1, 2], "b": "x"})")), R"({"a":[1,2],"b":"x"})");
  EXPECT_EQ(eng::JsonHead(json::parse("[]")), "[]");
  EXPECT_EQ(eng::JsonHead(json(3000000000LL)), "3000000000");
  // The limit includes the dots: one quote, six letters and three dots make 10 bytes.
  EXPECT_EQ(eng::JsonHead(json(std::string(100, 'x')), 10), "\"xxxxxx...");
  // Built in code, a value may nest deeper than any text we read: still no recursion.
  json deep = 1;
  // Moving keeps each step cheap; a copy would walk the whole nest again every time.
  for (int i = 0; i < 200000; ++i) deep = json::array({std::move(deep)});
  EXPECT_EQ(eng::JsonHead(deep, 12), "[[[[[[[[[...");
  // A cut never splits a character: "事件簿" is three 3-byte characters.
  EXPECT_EQ(eng::JsonHead(json("事件簿"), 8), "\"事...");
}

TEST(JsonLimits, TypeNamesForLogLines) {
  EXPECT_EQ(eng::JsonTypeName(json::object()), "object");
  EXPECT_EQ(eng::JsonTypeName(json::array()), "array");
  EXPECT_EQ(eng::JsonTypeName(json("t")), "text");
  EXPECT_EQ(eng::JsonTypeName(json(1.5)), "number");
  EXPECT_EQ(eng::JsonTypeName(json(true)), "true or false");
  EXPECT_EQ(eng::JsonTypeName(json(nullptr)), "null");
}

}  // namespace
