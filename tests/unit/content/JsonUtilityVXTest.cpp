/*
 * Checks typed reads from a JSON object by key. GetData converts the value to the type of the
 * output variable, or to an explicit Type, and returns whether that worked. On failure the output
 * is still overwritten with the default of its type, and the log says why. Several tests compare
 * exact log text, so the wording, spacing and order of the lines are part of what is held fixed
 * here.
 */
#include "core/JsonUtility_VX.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ContentTestSupport.h"

using nlohmann::json;
using Kind = JsonUtility_VX::Kind;

namespace {
// One key for each kind of value. 3000000000 is above the int32 limit of 2147483647 but fits
// int64, so the same key serves a success and a failure.
const json kAnswer = json::parse(R"({
  "func_id": 3, "rate": 2.5, "big": 3000000000, "name": "house", "on": true, "none": null,
  "ads": [{"id": 1}, "x"], "meta": {"k": "v"}
})");
}

TEST(JsonUtilityVX, NumbersAndBoolsConvertBetweenTheValueTypes) {
  int32_t i = -1;
  EXPECT_TRUE(JsonUtility_VX::GetData(kAnswer, "func_id", i));
  EXPECT_EQ(i, 3);
  EXPECT_TRUE(JsonUtility_VX::GetData(kAnswer, "rate", i));
  EXPECT_EQ(i, 2) << "2.5 rounds half to even";
  EXPECT_TRUE(JsonUtility_VX::GetData(kAnswer, "on", i));
  EXPECT_EQ(i, 1);
  int64_t big = 0;
  EXPECT_TRUE(JsonUtility_VX::GetData(kAnswer, "big", big));
  EXPECT_EQ(big, 3000000000LL);
  double rate = 0;
  EXPECT_TRUE(JsonUtility_VX::GetData(kAnswer, "rate", rate));
  EXPECT_DOUBLE_EQ(rate, 2.5);
  bool on = false;
  EXPECT_TRUE(JsonUtility_VX::GetData(kAnswer, "func_id", on));
  EXPECT_TRUE(on);
}

// The variable starts at 42 so that the final 0 proves the default is written on failure too. A
// wrong kind of value logs the mismatch, then the failure, then a dump of the object that was
// searched.
TEST(JsonUtilityVX, ATextWhereANumberGoesFailsWithTheDefaultAndADump) {
  CapturedLog log;
  int32_t i = 42;
  EXPECT_FALSE(JsonUtility_VX::GetData(kAnswer, "name", i));
  EXPECT_EQ(i, 0);
  EXPECT_TRUE(log.Has("JsonUtility#GetData not match type. needType=int32 valueType=string key=[name]")) << log.All();
  EXPECT_TRUE(log.Has("JsonUtility#GetData fail type=int32  key=[name]"));
  EXPECT_TRUE(log.Has("===== START ========================="));
  EXPECT_TRUE(log.Has("  key[name] = [house] string"));
  EXPECT_TRUE(log.Has("====== END ========================"));
}

// Here the kind is right and just the range is wrong, so a single line with the conversion error
// is logged and the object is not dumped.
TEST(JsonUtilityVX, ANumberTooLargeForTheTypeIsAConversionFailureWithoutDump) {
  CapturedLog log;
  int32_t i = 7;
  EXPECT_FALSE(JsonUtility_VX::GetData(kAnswer, "big", i));
  EXPECT_EQ(i, 0);
  EXPECT_TRUE(log.Has("JsonUtility#GetData fail type=int32 key=[big] e=Value was either too large or too small"))
      << log.All();
  EXPECT_FALSE(log.Has("START"));
}

// Null is a valid answer for an optional, which becomes empty, and for a string, which becomes "".
// Both succeed silently. The empty log must be checked before the int32 read, which fails and adds
// a line.
TEST(JsonUtilityVX, NullGivesNoneForOptionalAndReferenceTypesAndFailsForValueTypes) {
  CapturedLog log;
  std::optional<int32_t> maybe = 5;
  EXPECT_TRUE(JsonUtility_VX::GetData(kAnswer, "none", maybe));
  EXPECT_FALSE(maybe.has_value());
  std::string text = "x";
  EXPECT_TRUE(JsonUtility_VX::GetData(kAnswer, "none", text));
  EXPECT_EQ(text, "");
  EXPECT_TRUE(log.lines.empty()) << log.All();
  int32_t i = 3;
  EXPECT_FALSE(JsonUtility_VX::GetData(kAnswer, "none", i));
  EXPECT_TRUE(log.Has("JsonUtility#GetData value is null. needType=int32 key=[none]"));
}

// The lines are compared by position: the missing key first, then the failure, then the start of
// the dump.
TEST(JsonUtilityVX, AMissingKeyWarnsFailsAndDumpsFromTheTop) {
  CapturedLog log;
  std::string name = "keep";
  EXPECT_FALSE(JsonUtility_VX::GetData(kAnswer, "missing", name));
  EXPECT_EQ(name, "");
  ASSERT_GE(log.lines.size(), 3u);
  EXPECT_EQ(log.lines[0], "JsonUtility#GetData not found key=[missing]");
  EXPECT_EQ(log.lines[1], "JsonUtility#GetData fail type=string  key=[missing]");
  EXPECT_EQ(log.lines[2], "===== START =========================");
}

// With an explicit Type the output is JSON itself, so a list is copied whole. A dictionary does
// not count as a list, and the refused read leaves null, the default for that kind.
TEST(JsonUtilityVX, DictionariesAndListsAreTakenAsTheyAreAndDumpedNested) {
  json ads;
  EXPECT_TRUE(JsonUtility_VX::GetData(JsonUtility_VX::Type{Kind::List}, kAnswer, "ads", ads));
  EXPECT_EQ(ads.size(), 2u);
  json meta;
  EXPECT_FALSE(JsonUtility_VX::GetData(JsonUtility_VX::Type{Kind::List}, kAnswer, "meta", meta));
  EXPECT_TRUE(meta.is_null());

  // Captured from here on, so that lines from the refused read above stay out of the exact
  // comparison below.
  CapturedLog log;
  // Each nested level indents by four more spaces. List entries are shown by index and dictionary
  // entries by key, and null prints as empty brackets.
  JsonUtility_VX::DumpLog(json::parse(R"({"a": [1, {"b": null}]})"), "");
  std::vector<std::string> expected = {
      "===== START =========================",
      "  key[a] = [[1,{\"b\":null}]] list",
      "    ----- start -------------------------",
      "      0 = [1] int64",
      "      1 = [{\"b\":null}] dictionary",
      "        ----- start -------------------------",
      "          key[b] = [] null",
      "        ----- end -------------------------",
      "    ----- end -------------------------",
      "====== END ========================",
  };
  EXPECT_EQ(log.lines, expected);
}

// The second member of Type marks an optional. It turns the default of a value type from 0 into
// null and adds the question mark to the name. A string defaults to null without it, and
// IsNullable stays false for a string even with it set.
TEST(JsonUtilityVX, DefaultsAndNullability) {
  EXPECT_EQ(JsonUtility_VX::GetDefaultValue({Kind::Int32}), json(0));
  EXPECT_EQ(JsonUtility_VX::GetDefaultValue({Kind::Bool}), json(false));
  EXPECT_TRUE(JsonUtility_VX::GetDefaultValue({Kind::Int32, true}).is_null());
  EXPECT_TRUE(JsonUtility_VX::GetDefaultValue({Kind::String}).is_null());
  EXPECT_TRUE(JsonUtility_VX::IsNullable({Kind::Double, true}));
  EXPECT_FALSE(JsonUtility_VX::IsNullable({Kind::Double}));
  EXPECT_FALSE(JsonUtility_VX::IsNullable({Kind::String, true})) << "a text is a reference type, not an optional one";
  EXPECT_EQ(JsonUtility_VX::TypeName({Kind::Int64, true}), "int64?");
}
