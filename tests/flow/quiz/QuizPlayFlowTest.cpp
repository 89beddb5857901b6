// The quiz play screen on the quiz build: the typed question and the pop-in of
// the choices, judging the tapped number, the review prompt, the tutorial, the
// counter and dots, and the ways in and out of the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "QuizGame.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/app/App.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/quiz/QuizPlayLayer.h"

namespace {
std::string Play(const std::string& child) { return std::string(QuizGame::kPlay) + child; }

// Case 1 section 1 of the shipped document with its question and answer replaced.
QuizOptions FirstQuestion(const std::string& question, int correctId) {
  QuizOptions o;
  // The values are captured by copy because the edit runs later, when the game is constructed, and
  // by then this function has returned.
  o.content = [question, correctId](nlohmann::json& doc) {
    doc["data"][0]["section"][0]["question"] = question;
    doc["data"][0]["section"][0]["correct_id"] = correctId;
  };
  return o;
}

bool Red(const eng::Color& c) { return c.r == 1 && c.g == 0 && c.b == 0; }

// Still means that no routine is running and no tween is active, so neither typing nor a pop-in is
// under way.
bool StillScreen(QuizGame& g) {
  eng::App& app = g.h().app();
  return app.routines().count() == 0 && !app.tweens().AnyActive();
}
}  // namespace

TEST(QuizPlay, TheQuestionIsTypedOneCharacterAtATimeAndTheChoicesPopInAfterIt) {
  QuizOptions o = FirstQuestion("雪の朝", 2);
  // At 0.1 s a character the three characters show at 0, 0.1 and 0.2 s. The pop-in then starts at
  // 0.3 s, peaks at scale 1.2 at 0.5 s and settles at 0.7 s.
  o.set[QuizGame::kNovelSpeed] = 0.1;
  QuizGame g(o);
  ASSERT_TRUE(g.loaded());
  g.Enter(0, 0);
  EXPECT_EQ(g.Typed(), "");
  EXPECT_EQ(g.ChoiceScale(1), 0);

  // Frame by frame from the frame the typing starts: what shows, and when.
  struct Frame {
    float t;
    std::string typed;
    std::vector<float> scales;
  };
  std::vector<Frame> frames;
  // One step is taken before recording, so that frame 0 is the one in which the first character is
  // already typed.
  g.h().Step();
  for (int k = 0; k <= 60; ++k) {
    Frame f{float(k) / 60.0f, g.Typed(), {}};
    for (int n = 1; n <= 4; ++n) f.scales.push_back(g.ChoiceScale(n));
    frames.push_back(f);
    g.h().Step();
  }
  auto firstAt = [&](auto pred) {
    for (const Frame& f : frames)
      if (pred(f)) return f.t;
    // A moment that never came gives -1, which is below the lower bound of every expected moment
    // and so fails the check.
    return -1.0f;
  };
  // Each moment within a frame of it: a tween made during a frame already
  // moves by that frame's time.
  auto expectMoment = [](float seen, float moment, const char* what) {
    // One and a half frames is 0.025 s, so the moment at 0.3 s may be seen anywhere from 0.275 to
    // 0.325 s.
    EXPECT_GE(seen, moment - 1.5f / 60) << what;
    EXPECT_LE(seen, moment + 1.5f / 60) << what;
  };
  EXPECT_EQ(frames[0].typed, "雪");
  expectMoment(firstAt([](const Frame& f) { return f.typed == "雪の"; }), 0.1f, "two characters");
  expectMoment(firstAt([](const Frame& f) { return f.typed == "雪の朝"; }), 0.2f, "three characters");
  expectMoment(firstAt([](const Frame& f) { return f.scales[0] > 0; }), 0.3f, "the pop-in begins");
  expectMoment(firstAt([](const Frame& f) { return std::fabs(f.scales[3] - 1.2f) < 1e-4f; }), 0.5f, "scale 1.2");
  expectMoment(firstAt([](const Frame& f) {
                 for (float s : f.scales)
                   if (std::fabs(s - 1) > 1e-4f) return false;
                 return true;
               }),
               0.7f, "settled at 1");
  for (const Frame& f : frames) {
    if (f.t < 0.29f) {
      EXPECT_EQ(f.scales[0], 0) << "no choice before the text is complete, t = " << f.t;
    }
    // Choices 2 to 4 are compared with choice 2 in each recorded frame. Choice 1 is left out, so
    // nothing here ties its movement to theirs.
    for (size_t i = 1; i < 4; ++i) EXPECT_FLOAT_EQ(f.scales[i], f.scales[1]) << "choices 2 to 4 move together";
  }

  // Once the choices stand, nothing of the screen keeps the window busy.
  EXPECT_TRUE(StillScreen(g));
  uint64_t draws = g.h().app().renderer().drawCount();
  g.h().Advance(1);
  EXPECT_EQ(g.h().app().renderer().drawCount(), draws) << "a still question is not drawn again";
}

TEST(QuizPlay, TheTappedNumberIsJudgedAgainstCorrectIdAndOnlyTheFirstTapCounts) {
  struct Row {
    int correctId;
    std::vector<int> taps;  // all within the judgement's 1.2 s
    const char* layer;
  };
  // The taps after the first would turn the result round if they counted: 4 then 3 must stay a
  // miss and 3 then 2 a clear. The ids 0 and 5 match none of the four choices, so whatever is
  // tapped is a miss.
  const Row rows[] = {
      {3, {3}, "ClearLayer"},
      {3, {1}, "MissLayer"},
      {3, {4, 3}, "MissLayer"},
      {3, {3, 2}, "ClearLayer"},
      {0, {1, 2, 3, 4}, "MissLayer"},
      {5, {4}, "MissLayer"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("CorrectId " + std::to_string(r.correctId) + ", first tap " + std::to_string(r.taps[0]));
    QuizGame g(FirstQuestion("どれ?", r.correctId));
    ASSERT_TRUE(g.loaded());
    g.Enter(0, 0);
    ASSERT_TRUE(g.WaitForChoices());
    for (int num : r.taps) ASSERT_TRUE(g.TapChoice(num));
    // The first tap already ends play, well before the judgement shows, and that is the state in
    // which the later taps arrive.
    EXPECT_FALSE(g.gm().isPlaying);
    g.h().Advance(0.1f);
    EXPECT_NEAR(g.ChoiceScale(r.taps[0]), 1, 1e-4) << "a pressed choice springs back to its size";
    // With n taps the time is 0.1 n for the taps, 0.1 s above and 0.9 - 0.1 n here, which is 1 s
    // for any row. The 0.3 s wait that follows then spans the 1.2 s mark.
    g.h().Advance(0.9f - 0.1f * float(r.taps.size()));  // 1 s after the first tap
    EXPECT_EQ(g.Layer(), "QuizPlayLayer") << "1.2 s pass before the judgement shows";
    ASSERT_TRUE(g.WaitForLayer(r.layer, 0.3f));
    std::vector<std::string> taken;
    // A search from the end limited to position 0 is a test for a prefix. The list must hold
    // exactly one such line, so a second tap that was taken shows up here even if the layer came
    // out right.
    for (const std::string& line : g.h().logLines())
      if (line.rfind("num = ", 0) == 0) taken.push_back(line);
    EXPECT_EQ(taken, std::vector<std::string>{"num = " + std::to_string(r.taps[0])}) << "only the first tap is taken";
  }
}

// The choices stand scaled to 0 while the question is typed; a tap anywhere,
// also where a choice will stand or at the screen's centre, answers nothing.
TEST(QuizPlay, TapsBeforeTheChoicesHavePoppedInAnswerNothing) {
  QuizGame g;
  ASSERT_TRUE(g.loaded());
  g.Enter(0, 0);
  g.h().Advance(0.5f);
  // Guards the test itself: with the question already typed out, the taps below would prove
  // nothing.
  ASSERT_NE(g.Typed(), g.play().currentSection()->Question) << "still typing";
  g.h().TapAtCanvas({0, 0});
  g.h().Step();
  // The results are not asserted, because a choice scaled to 0 need not be there to be hit. What
  // counts is that nothing follows from the taps.
  for (int num = 1; num <= 4; ++num) g.TapChoice(num, QuizGame::kOneFrame);
  // This is longer than the 1.2 s before a judgement shows, so a tap wrongly taken would have
  // changed the layer by now. The check for hidden choices relies on the shipped question still
  // being typed some two seconds in.
  g.h().Advance(1.5f);
  EXPECT_EQ(g.Layer(), "QuizPlayLayer");
  EXPECT_TRUE(g.gm().isPlaying);
  for (int num = 1; num <= 4; ++num) EXPECT_EQ(g.ChoiceScale(num), 0) << "choice " << num << " stays hidden";
  EXPECT_FALSE(g.h().LogContains("num = "));

  ASSERT_TRUE(g.WaitForChoices());
  ASSERT_TRUE(g.TapChoice(g.play().currentSection()->CorrectId));
  EXPECT_TRUE(g.WaitForLayer("ClearLayer", 1.5f));
}

TEST(QuizPlay, InDebugModeOnlyTheCurrentCorrectChoiceIsMarkedRed) {
  QuizOptions o;
  o.set[QuizGame::kDebugMode] = true;
  o.content = [](nlohmann::json& doc) {
    doc["data"][1]["section"][0]["correct_id"] = 3;
    doc["data"][1]["section"][1]["correct_id"] = 1;
    doc["data"][1]["section"][2]["correct_id"] = 0;
    doc["data"][2]["section"][0]["correct_id"] = 5;
  };
  QuizGame g(o);
  ASSERT_TRUE(g.loaded());
  struct Row {
    int stage, section, marked;  // 0: none
  };
  // The second row stays in the same case and moves the mark from 3 to 1, so the old mark has to
  // be cleared. The last two rows have the ids 0 and 5, which no choice carries, and nothing may
  // be red.
  for (const Row& r : {Row{1, 0, 3}, Row{1, 1, 1}, Row{1, 2, 0}, Row{2, 0, 0}}) {
    SCOPED_TRACE("case " + std::to_string(r.stage + 1) + " section " + std::to_string(r.section + 1));
    g.Enter(r.stage, r.section);
    g.h().Step();
    for (int n = 1; n <= 4; ++n) {
      auto* label = g.Find(Play("choice/choice" + std::to_string(n) + "/Text"))->GetComponent<eng::Text>();
      EXPECT_EQ(Red(label->color()), n == r.marked) << "choice " << n;
    }
  }
}

TEST(QuizPlay, TheCounterAndTheDotsFollowTheCaseAndSection) {
  struct Row {
    int cleared, all, section, sections, sectionId;
    const char* text;
  };
  // The section goes in counted from 0 and comes out counted from 1, so 2 of 5 reads 3/5. The
  // section id is printed as given: 1 in the last row, although that is the second section.
  const Row rows[] = {{4, 20, 2, 5, 3, "4/20 3/5 3"}, {0, 7, 0, 1, 1, "0/7 1/1 1"}, {6, 7, 1, 2, 2, "6/7 2/2 1"}};
  for (const Row& r : rows)
    EXPECT_EQ(QuizPlayLayer::CounterText("{0}/{1} {2}/{3} {4}", r.cleared, r.all, r.section, r.sections, r.sectionId),
              r.text);

  QuizGame g;
  ASSERT_TRUE(g.loaded());
  // Shipped cases of 2, 3 and 2 sections: the longer case after a shorter one.
  struct Entry {
    int stage, section;
    std::vector<float> xs;
    const char* counter;
  };
  // Dots stand 30 apart around 0: two at -15 and 15, three at -30, 0 and 30. The remaining count
  // includes the current question, so section index 1 of 2 leaves 1. Going back to two sections at
  // the end checks that the third dot is hidden again.
  const Entry entries[] = {{0, 1, {-15, 15}, "第2問 / 全2問（のこり1問）　解決 0/7"},
                           {1, 2, {-30, 0, 30}, "第3問 / 全3問（のこり1問）　解決 0/7"},
                           {2, 0, {-15, 15}, "第1問 / 全2問（のこり2問）　解決 0/7"}};
  for (const Entry& e : entries) {
    SCOPED_TRACE("case " + std::to_string(e.stage + 1));
    g.Enter(e.stage, e.section);
    EXPECT_EQ(g.TextAt(Play("stage_clear/clear_text")), e.counter);
    for (int i = 0; i < 6; ++i) {
      eng::GameObject* dot = g.Find(Play("Progress/" + std::to_string(i + 1)));
      ASSERT_NE(dot, nullptr);
      bool shown = size_t(i) < e.xs.size();
      EXPECT_EQ(dot->activeSelf(), shown) << "dot " << i + 1;
      if (!shown) continue;
      EXPECT_FLOAT_EQ(dot->rect().LocalPosition().x, e.xs[size_t(i)]);
      EXPECT_FLOAT_EQ(dot->rect().LocalPosition().y, 0);
      EXPECT_EQ(dot->GetComponent<eng::Image>()->sprite(), i == e.section ? "image/progress_on" : "image/progress_off");
    }
  }
}

TEST(QuizPlay, TheReviewPromptComesOnEveryRthQuestionUntilThePlayerHasReviewed) {
  for (int r : {1, 3}) {
    SCOPED_TRACE("ReviewCount " + std::to_string(r));
    QuizOptions o;
    o.content = [r](nlohmann::json& doc) { doc["status_android"]["review_count"] = r; };
    QuizGame g(o);
    ASSERT_TRUE(g.loaded());
    for (int question = 1; question <= 6; ++question) {
      g.Enter(0, question % 2);
      g.h().Advance(0.6f);
      // With 3 the prompt is due on questions 3 and 6, with 1 on all six.
      bool due = question % r == 0;
      EXPECT_EQ(g.DialogShown("ReviewDialog"), due) << "question " << question;
      EXPECT_FALSE(g.DialogShown("QuestionDialog")) << "the typed text is the question";
      if (due) {
        ASSERT_TRUE(g.Tap("Dialogs/ReviewDialog/btn_close", 0.6f));
      }
    }
    // This is the seventh question. With a count of 1 the prompt is due and its review button can
    // be tapped; with 3 it is not, so the flag is set directly instead.
    g.Enter(0, 0);
    g.h().Advance(0.6f);
    if (r == 1) {
      ASSERT_TRUE(g.Tap("Dialogs/ReviewDialog/btn_review", 0.6f));
    } else {
      g.gm().IsReviewDone = true;
    }
    // Questions 8 to 10 include 9, which would be due with a count of 3, so both counts would
    // bring the prompt back if the review were ignored.
    for (int question = 1; question <= 3; ++question) {
      g.Enter(0, 1);
      g.h().Advance(0.6f);
      EXPECT_FALSE(g.DialogShown("ReviewDialog")) << "after the review, question " << question;
    }
  }
}

TEST(QuizPlay, TheFirstQuestionWaitsForTheTutorialOnlyUntilItHasBeenPlayed) {
  QuizGame g;
  ASSERT_TRUE(g.loaded());
  // The last argument leaves the tutorial unplayed, so it is the section alone that lets this
  // question start typing.
  g.Enter(1, 1, false, false, false);
  g.h().Advance(0.6f);
  EXPECT_FALSE(g.DialogShown("TutorialDialog")) << "a later section types at once";
  EXPECT_NE(g.Typed(), "");

  g.Enter(0, 0, false, false, false);
  ASSERT_TRUE(g.WaitForDialog("TutorialDialog", 1));
  // Two seconds is ample time for a first character, so an empty text means the typing is held
  // back and not just slow to start.
  g.h().Advance(2);
  EXPECT_EQ(g.Typed(), "") << "no typing under the tutorial";
  ASSERT_TRUE(g.Tap("Dialogs/TutorialDialog/btn_close", 0.6f));
  EXPECT_TRUE(g.gm().IsTutorialPlayed);
  ASSERT_TRUE(g.WaitForChoices());

  // Enter overwrites the flag, so the value the game itself set on closing the tutorial is handed
  // back in.
  g.Enter(0, 0, false, false, g.gm().IsTutorialPlayed);
  g.h().Advance(0.6f);
  EXPECT_FALSE(g.DialogShown("TutorialDialog"));
  EXPECT_NE(g.Typed(), "");
}

// Leaving by the header's back button ends what the visit had started: a
// dialog over the question, the typing, the judgement. Coming back types the
// question once, from its start.
TEST(QuizPlay, LeavingByTheHeaderEndsTheDialogTheTypingAndTheJudgement) {
  QuizGame g;
  ASSERT_TRUE(g.loaded());
  // The way in is by the real buttons here, without Enter, so the tutorial flag keeps its value
  // from a fresh data folder and the dialog comes up.
  ASSERT_TRUE(g.Tap("Layers/TopLayer/btn_list", 0.1f));
  ASSERT_TRUE(g.WaitForLayer("StageSelectLayer", 3));
  g.h().Advance(0.5f);
  ASSERT_TRUE(g.Tap("Layers/StageSelectLayer/ScrollView/Viewport/Content/0/Button", 0.1f));
  ASSERT_TRUE(g.WaitForLayer("QuizPlayLayer", 3));
  ASSERT_TRUE(g.WaitForDialog("TutorialDialog", 1));
  g.h().Advance(0.8f);
  EXPECT_FLOAT_EQ(g.Find("Header")->rect().LocalPosition().y, 609) << "the header comes back in with the quiz";
  ASSERT_TRUE(g.Tap("Header/btn_back", 1.5f));
  EXPECT_EQ(g.Layer(), "StageSelectLayer");
  EXPECT_TRUE(UIManager::Instance()->ShownDialogs().empty()) << "no dialog stays over the list";

  g.Enter(0, 0);
  g.h().Advance(0.8f);
  ASSERT_TRUE(g.Tap("Header/btn_back", 1.5f));
  EXPECT_EQ(g.h().app().routines().count(), 0u) << "no typing goes on behind the list";

  g.Enter(0, 0);
  g.h().Advance(0.5f);
  std::string typed = g.Typed();
  const std::string& question = g.play().currentSection()->Question;
  // What has been typed so far must be a beginning of the question. A typing left over from the
  // earlier visit would mix its characters in and break that.
  EXPECT_EQ(question.compare(0, typed.size(), typed), 0) << "one typing from the start: " << typed;
  ASSERT_TRUE(g.WaitForChoices());
  EXPECT_EQ(g.Typed(), question);

  ASSERT_TRUE(g.TapChoice(g.play().currentSection()->CorrectId));
  // The two seconds outlast the 1.2 s of the judgement. Had it still fired, the clear screen would
  // have been entered and the previous layer would no longer be the quiz screen.
  ASSERT_TRUE(g.Tap("Header/btn_back", 2));
  EXPECT_EQ(g.Layer(), "StageSelectLayer");
  EXPECT_EQ(g.Previous(), "QuizPlayLayer") << "a judgement left behind leads nowhere, not even for a moment";
}

TEST(QuizPlay, RetryTypesTheSameQuestionAgainAndNextTheFollowingOne) {
  QuizGame g;
  ASSERT_TRUE(g.loaded());
  g.Enter(0, 0);
  ASSERT_TRUE(g.WaitForChoices());
  // Gives a choice from 1 to 4 that differs from the correct one: 1 becomes 2, and 4 wraps round
  // to 1.
  int wrong = g.play().currentSection()->CorrectId % 4 + 1;
  ASSERT_TRUE(g.TapChoice(wrong));
  ASSERT_TRUE(g.WaitForLayer("MissLayer", 2));
  EXPECT_EQ(g.TextAt("Layers/MissLayer/txt_message"), "おしい！ 問題文をよく読み直そう。");
  g.h().Advance(1);
  ASSERT_TRUE(g.Tap("Layers/MissLayer/btn_next", 0.1f));
  ASSERT_TRUE(g.WaitForLayer("RetryLayer", 2));
  g.h().Advance(1);
  int questionsShown = g.play().reviewCount();
  ASSERT_TRUE(g.Tap("Layers/RetryLayer/btn_retry", 0.1f));
  ASSERT_TRUE(g.WaitForLayer("QuizPlayLayer", 2));
  EXPECT_EQ(g.play().reviewCount(), questionsShown + 1) << "the retried question counts towards the review prompt";
  g.h().Advance(0.5f);
  EXPECT_FLOAT_EQ(g.Find("Header")->rect().LocalPosition().y, 609) << "the way back is there after a retry too";
  // The retry flag is used up on entry. The section stays at 0 here, while the next button further
  // down moves it to 1.
  EXPECT_FALSE(g.gm().IsRetry);
  EXPECT_EQ(g.gm().CurrentSection, 0);
  EXPECT_EQ(g.ChoiceScale(1), 0) << "the choices wait for the question once more";
  ASSERT_TRUE(g.WaitForChoices());

  ASSERT_TRUE(g.TapChoice(g.play().currentSection()->CorrectId));
  ASSERT_TRUE(g.WaitForLayer("ClearLayer", 2));
  g.h().Advance(1);
  ASSERT_TRUE(g.Tap("Layers/ClearLayer/btn_next", 0.1f));
  ASSERT_TRUE(g.WaitForLayer("NextLayer", 2));
  g.h().Advance(1);
  ASSERT_TRUE(g.Tap("Layers/NextLayer/btn_next", 0.1f));
  ASSERT_TRUE(g.WaitForLayer("QuizPlayLayer", 2));
  EXPECT_EQ(g.play().reviewCount(), questionsShown + 2);
  EXPECT_FALSE(g.gm().IsNext);
  EXPECT_EQ(g.gm().CurrentSection, 1);
  ASSERT_TRUE(g.WaitForChoices());
  // Section ids in the document count from 1, so index 1 is the section with id 2.
  EXPECT_EQ(g.play().currentSection()->SectionID, 2);
}
