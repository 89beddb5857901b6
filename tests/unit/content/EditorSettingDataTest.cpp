/*
 * Checks how the packaged settings are read and the text helpers used with them. Load reads the
 * shipped file and Parse takes the text directly; both yield a settings object whose built-in
 * values stand wherever the input gives nothing usable.
 */
#include "content/EditorSettingData.h"

#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "core/ExUtils.h"

TEST(EditorSettingData, ThePackagedSettingsCarryEveryTextAndLink) {
  CapturedLog log;
  EditorSettingData s = EditorSettingData::Load(JIKENBO_ASSETS);
  EXPECT_FALSE(log.Has("EditorSettingData")) << log.All();
  EXPECT_EQ(s.REMOTE_URL, "file://bundled/content/case.json");
  EXPECT_EQ(s.PRIVACY_POLICY.rfind("https://", 0), 0u);
  EXPECT_EQ(s.RECRUIT_URL.rfind("https://", 0), 0u);
  // The shared text gets two arguments, so a brace left in the result means a placeholder that
  // neither of them fills.
  std::string share = ExUtils::Format(s.SHARE_TEXT, {"消えた鍵", "2"});
  EXPECT_NE(share.find("消えた鍵"), std::string::npos);
  EXPECT_EQ(share.find("{"), std::string::npos) << share;
  for (const std::string* text : {&s.REVIEW_DEFAULT_TEXT, &s.REVIEW_HINT_TEXT, &s.PUSH_TEXT_48H, &s.PUSH_TEXT_168H})
    EXPECT_FALSE(text->empty());
}

// One bad value does not spoil the rest: SHARE_TEXT is still taken. The two misfits log one line
// each under the label t, counted before the second Parse, which uses the same label.
TEST(EditorSettingData, AValueOfTheWrongTypeKeepsTheBuiltInValue) {
  CapturedLog log;
  EditorSettingData s = EditorSettingData::Parse(R"({"REMOTE_URL": 5, "SHARE_TEXT": "x", "TARGET_DIRECTORY_NUMBER": "1"})", "t");
  EXPECT_EQ(s.REMOTE_URL, EditorSettingData::kDefaultRemoteUrl);
  EXPECT_EQ(s.SHARE_TEXT, "x");
  EXPECT_EQ(log.Count("t: "), 2);
  EXPECT_EQ(EditorSettingData::Parse("not json", "t").REMOTE_URL, EditorSettingData::kDefaultRemoteUrl);
}

// {2} has no argument, {x} is not a number and the last brace is never closed, so these stay as
// written.
TEST(ExUtils, FormatReplacesNumberedPlaceholdersAndLeavesOthers) {
  EXPECT_EQ(ExUtils::Format("{0}の第{1}問 {2} {x} {", {"事件", "3"}), "事件の第3問 {2} {x} {");
  EXPECT_EQ(ExUtils::Format("{1}{0}{1}", {"a", "b"}), "bab");
}

TEST(ExUtils, TheColouredDebugCallsWriteNothingUnlessEnabled) {
  CapturedLog log;
  ExUtils::DebugLog("Download url=x");
  ExUtils::DebugRed("red");
  ExUtils::DeviceLog("device");
  EXPECT_FALSE(log.Has("Download url="));
  EXPECT_FALSE(log.Has("red"));
  EXPECT_TRUE(log.Has("device"));
}
