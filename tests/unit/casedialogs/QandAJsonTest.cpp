/*
 * Covers the questionnaire file from loading to drawing a question. Bad records are dropped one by
 * one, whereas a text of the wrong overall shape gives no file at all.
 */
#include "modes/case/QandAJson.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/support/LogCapture.h"

TEST(QandAJson, ThePackagedQuestionnaireHoldsAtLeastTenYesNoQuestionsInJapanese) {
  LogCapture log;
  std::optional<InputJson> file = InputJson::Load(JIKENBO_ASSETS, InputJson::kDefaultResource);
  ASSERT_TRUE(file);
  EXPECT_FALSE(log.Has("questionnaire"));
  EXPECT_GE(file->data.size(), 10u);
  std::set<std::string> questions;
  for (const QandAJson& q : file->data) {
    EXPECT_FALSE(q.mes.empty());
    EXPECT_FALSE(q.yes.empty());
    EXPECT_FALSE(q.no.empty());
    questions.insert(q.mes);
  }
  EXPECT_EQ(questions.size(), file->data.size()) << "a question is there twice";
}

TEST(QandAJson, ARecordWithoutItsThreeTextsIsSkippedWithALogLine) {
  LogCapture log;
  // The second record lacks `no`, the third has a number for `mes` and the fourth is no object, so
  // one is left. The log names the position in the file's array, not in the kept list.
  std::optional<InputJson> file = InputJson::Parse(
      R"({"data":[{"mes":"a","yes":"y","no":"n"},{"mes":"b","yes":"y"},{"mes":3,"yes":"y","no":"n"},"c"]})", "q.json");
  ASSERT_TRUE(file);
  ASSERT_EQ(file->data.size(), 1u);
  EXPECT_EQ(file->data[0].mes, "a");
  EXPECT_TRUE(log.Has("q.json: data[1]"));
  EXPECT_TRUE(log.Has("q.json: data[3]"));
}

TEST(QandAJson, TextThatIsNotTheQuestionnaireShapeIsRefused) {
  LogCapture log;
  for (const char* text : {"not json", "[]", R"({"questions":[]})", R"({"data":{}})"})
    EXPECT_FALSE(InputJson::Parse(text, "q.json")) << text;
  EXPECT_TRUE(log.Has("q.json"));
  EXPECT_FALSE(InputJson::Load("/nonexistent", "q.json"));
}

TEST(QandAJson, TheDrawReachesEveryQuestionAndRepeatsWithTheSameSeed) {
  InputJson file;
  for (int i = 0; i < 5; ++i) file.data.push_back({"q" + std::to_string(i), "y", "n"});
  std::mt19937 a(7), b(7);
  std::set<std::string> seen;
  // Both generators draw once per round, so they stay in step; the fixed seed makes the 200 draws
  // repeat from run to run.
  for (int i = 0; i < 200; ++i) {
    const QandAJson* x = file.Pick(a);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->mes, file.Pick(b)->mes);
    seen.insert(x->mes);
  }
  EXPECT_EQ(seen.size(), 5u);
  std::mt19937 r(1);
  EXPECT_EQ(InputJson{}.Pick(r), nullptr);
}
