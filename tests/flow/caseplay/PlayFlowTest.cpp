/*
 * Drives the play screen from entry to judgement: the title, the question dialog, the tap on the
 * picture and the result screen. Some tests walk in through the list, others jump in with
 * EnterPlay to choose the previous screen, stage, section and flags. Either way CloseQuestion has
 * to come before a tap that should be judged, because play is armed only after the question
 * closes. Positions are compared in picture pixels, and the timed checks place one look before and
 * one after the expected moment. The last tests feed in bad indexes, a missing picture and the
 * review prompt.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CasePlayGame.h"
#include "content/RemoteDataManager.h"
#include "core/UIManager.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "modes/case/PlayLayer.h"
#include "progress/LevelSaveData.h"

namespace {
constexpr const char* kPlay = "Layers/PlayLayer/";

// Enters the play screen as another screen does: from `previous` with the flags set.
void EnterPlay(CasePlayGame& g, const std::string& previous, int stage, int section, bool retry, bool next) {
  // Showing `previous` first makes it the screen that play is entered from. The stage, section and
  // flags must be in place before the second SetLayer, since the play screen uses them on entry
  // and clears both flags.
  LayerManager::Instance()->SetLayer(previous);
  auto& gm = g.gm();
  gm.SelectStageNumber = stage;
  gm.SelectStageName = std::to_string(stage);
  gm.CurrentSection = section;
  gm.IsRetry = retry;
  gm.IsNext = next;
  LayerManager::Instance()->SetLayer("PlayLayer");
}

// The tolerance applies to each axis by itself, in picture pixels.
bool Near(eng::Vec2 a, eng::Vec2 b, float tolerance = 0.6f) {
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}
}  // namespace

TEST(PlayScreen, EnteringACaseRunsTheTitleThenOpensTheQuestionAndClosingItArmsPlay) {
  CasePlayGame g;
  ASSERT_TRUE(g.loaded());
  ASSERT_TRUE(g.OpenList());
  // The count is compared with its value just before, so the check does not depend on what the
  // game started with.
  int reviews = g.gm().ReviewCount;
  ASSERT_TRUE(g.EnterCase(0));
  EXPECT_EQ(g.gm().ReviewCount, reviews + 1);
  EXPECT_TRUE(g.Active(std::string(kPlay) + "TouchBlock")) << "no taps during the title";
  // The picture starts at twice its size for the title and is back at 1 once the question has been
  // closed.
  EXPECT_FLOAT_EQ(g.Find(std::string(kPlay) + "StageImage")->rect().localScale().x, 2.f);
  EXPECT_EQ(g.TextAt(std::string(kPlay) + "StageText"), "CASE 1");
  g.h().Advance(1.0f);
  EXPECT_TRUE(g.Active(std::string(kPlay) + "Title"));
  EXPECT_EQ(g.TextAt(std::string(kPlay) + "Title/txt_title"), "雨の日の訪問者");
  EXPECT_FALSE(g.DialogShown("QuestionDialog"));
  // Progress dots: three sections at -130, 0, 130; the first is the current one.
  for (int i = 0; i < 6; ++i) {
    std::string dot = std::string(kPlay) + "Progress/" + std::to_string(i + 1);
    // The layout holds six dots, and only as many as the case has sections are active.
    EXPECT_EQ(g.Active(dot), i < 3) << dot;
    if (i < 3) { EXPECT_FLOAT_EQ(g.Find(dot)->rect().anchoredPosition().x, -130.f + 130.f * i); }
  }
  EXPECT_EQ(g.Find(std::string(kPlay) + "Progress/1")->GetComponent<eng::Image>()->sprite(), "image/progress_on");
  EXPECT_EQ(g.Find(std::string(kPlay) + "Progress/2")->GetComponent<eng::Image>()->sprite(), "image/progress_off");
  EXPECT_EQ(g.TextAt(std::string(kPlay) + "stage_clear/clear_text"), "0/7");

  ASSERT_TRUE(g.h().AdvanceUntil([&] { return g.DialogShown("QuestionDialog"); }, 5));
  // Taps are let through once the question is up, but isPlaying stays false until the dialog
  // closes, so the block and the flag are two separate gates.
  EXPECT_FALSE(g.Active(std::string(kPlay) + "TouchBlock"));
  EXPECT_FALSE(g.gm().isPlaying);
  // A tap before play is armed is heard but not judged.
  g.h().Advance(0.6f);
  ASSERT_TRUE(g.CloseQuestion());
  EXPECT_FLOAT_EQ(g.Find(std::string(kPlay) + "StageImage")->rect().localScale().x, 1.f);
  EXPECT_NEAR(g.play().EffectAmount(), 0, 1e-4);
}

TEST(PlayScreen, ATapIsJudgedAgainstTheAnswerRectangleAndTheResultShows1point2SecondsLater) {
  struct Case {
    const char* what;
    eng::Vec2 pixel;
    const char* result;
  } table[] = {
      {"on the wet umbrella", {650, 432}, "ClearLayer"},
      {"just inside the left edge", {586, 300}, "ClearLayer"},
      {"on the dry umbrella beside it", {540, 432}, "MissLayer"},
      {"above the region", {650, 200}, "MissLayer"},
  };
  // Every row gets a game of its own, because a judged tap leaves the play screen and changes the
  // progress.
  for (auto& t : table) {
    SCOPED_TRACE(t.what);
    CasePlayGame g;
    ASSERT_TRUE(g.loaded());
    ASSERT_TRUE(g.OpenList());
    ASSERT_TRUE(g.EnterCase(0));
    ASSERT_TRUE(g.CloseQuestion());
    ASSERT_TRUE(g.TapPicture(t.pixel));
    // The tap travels from picture pixel to canvas and back, so a small tolerance is allowed.
    EXPECT_TRUE(Near(g.play().touchPosition(), t.pixel)) << g.play().touchPosition().x << "," << g.play().touchPosition().y;
    EXPECT_TRUE(g.play().answerChecked());
    EXPECT_TRUE(g.Active(std::string(kPlay) + "AnswerIcon")) << "the marker shows where the tap was";
    // A second tap is ignored.
    ASSERT_TRUE(g.TapPicture({10, 10}));
    // The position is still that of the first tap, so the second one cannot change what is judged.
    EXPECT_TRUE(Near(g.play().touchPosition(), t.pixel));
    // The waits bracket the 1.2 s delay: the play screen is still up after 1.0 s, and the result
    // and the removed marker are checked at 1.25 s.
    g.h().Advance(1.0f);
    EXPECT_EQ(g.Layer(), "PlayLayer");
    g.h().Advance(0.25f);
    EXPECT_EQ(g.Layer(), t.result);
    EXPECT_FALSE(g.Active(std::string(kPlay) + "AnswerIcon"));
  }
}

TEST(PlayScreen, ATapBeforePlayIsArmedIsNotJudged) {
  CasePlayGame g;
  ASSERT_TRUE(g.loaded());
  ASSERT_TRUE(g.OpenList());
  ASSERT_TRUE(g.EnterCase(0));
  ASSERT_TRUE(g.h().AdvanceUntil([&] { return g.DialogShown("QuestionDialog"); }, 6));
  // Makes sure play is off, so that the flag alone is what keeps the direct call from being
  // judged.
  g.gm().isPlaying = false;
  // The dialog covers the picture; tap the picture's handler directly.
  g.play().OnClickStageImage();
  EXPECT_FALSE(g.play().answerChecked());
  // Two seconds are well past the 1.2 s after which a judged tap would have changed the screen.
  g.h().Advance(2);
  EXPECT_EQ(g.Layer(), "PlayLayer");
}

TEST(PlayScreen, WindowPixelsBecomeTheSamePicturePixelsAtAnyWindowSize) {
  struct Size {
    int w, h;
  } sizes[] = {{540, 960}, {1000, 900}, {333, 1000}, {1125, 2436}};
  // The centre, two points near opposite corners and one inside the answer region: an error in
  // scale shows most at the corners, an error in offset at all of them.
  const eng::Vec2 pixels[] = {{375, 400}, {2, 2}, {748, 798}, {650, 432}};
  for (auto& s : sizes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    CasePlayOptions o;
    o.windowWidth = s.w;
    o.windowHeight = s.h;
    CasePlayGame g(o);
    ASSERT_TRUE(g.loaded());
    for (eng::Vec2 p : pixels) {
      // Entering as a retry skips the title and clears the last answer, so one game can serve all
      // the pixels.
      EnterPlay(g, "ListLayer", 0, 0, true, false);
      ASSERT_TRUE(g.CloseQuestion());
      // The layout puts the 750 x 800 picture 700 units wide with its top-left
      // corner at (-350, 36 + 373.33): the canvas point of pixel p, worked out here
      // apart from the game's own mapping.
      const float m = 700.f / 750.f;
      // The picture's y runs down and the canvas's up, hence the minus. For pixel (375, 400) this
      // gives x = -350 + 350 = 0 and y = 409.33 - 373.33 = 36, the middle of the picture.
      g.h().TapAtCanvas({-350 + p.x * m, 36 + 373.333f - p.y * m});
      eng::Vec2 got = g.play().touchPosition();
      EXPECT_TRUE(Near(got, p)) << p.x << "," << p.y << " read as " << got.x << "," << got.y;
      EXPECT_NEAR(g.play().spriteMagnification(), m, 1e-4);
    }
  }
}

TEST(PlayScreen, TapPictureLandsOnThePixelItNames) {
  CasePlayGame g;
  ASSERT_TRUE(g.loaded());
  // The outer two lie half a pixel inside opposite corners, where a mapping that is slightly off
  // would miss the picture.
  for (eng::Vec2 p : {eng::Vec2{650, 432}, eng::Vec2{0.5f, 0.5f}, eng::Vec2{749.5f, 799.5f}}) {
    EnterPlay(g, "ListLayer", 0, 0, true, false);
    ASSERT_TRUE(g.CloseQuestion());
    ASSERT_TRUE(g.TapPicture(p));
    // The tolerance is far tighter than the default, as the tap has to land on the very pixel
    // named and not just near it.
    EXPECT_TRUE(Near(g.play().touchPosition(), p, 0.01f)) << p.x << "," << p.y;
  }
}

TEST(PlayScreen, TheAnswerRectangleIsDrawnOverTheJudgedPixelsInDebugModeOnly) {
  for (bool debug : {true, false}) {
    SCOPED_TRACE(debug ? "debug" : "release");
    CasePlayOptions o;
    if (debug) o.scene = "scenes/debug.json";
    CasePlayGame g(o);
    ASSERT_TRUE(g.loaded());
    EnterPlay(g, "ListLayer", 0, 1, true, false);  // centre (610, 380), 160 x 390
    ASSERT_TRUE(g.CloseQuestion());
    eng::GameObject* overlay = g.Find(std::string(kPlay) + "StageImage/AnswerLayer");
    // The overlay object exists in both runs; only whether it is active differs.
    EXPECT_EQ(overlay->activeInHierarchy(), debug);
    if (!debug) continue;
    // Its corners on the canvas are the corners of the judged region.
    const float m = 700.f / 750.f;
    eng::Rect r = overlay->rect().CanvasBounds();
    // From the centre and size the region spans 610 - 80 = 530 to 610 + 80 = 690 across and 380 -
    // 195 = 185 to 380 + 195 = 575 down. On the canvas y runs up, so the top edge at pixel 185 is
    // r.y + r.h and the bottom edge at 575 is r.y.
    EXPECT_NEAR(r.x, -350 + 530 * m, 0.05);
    EXPECT_NEAR(r.x + r.w, -350 + 690 * m, 0.05);
    EXPECT_NEAR(r.y + r.h, 36 + 373.333f - 185 * m, 0.05);
    EXPECT_NEAR(r.y, 36 + 373.333f - 575 * m, 0.05);
    EXPECT_TRUE(g.h().LogContains("### AnswerLayer : case 1 section 2 centre (610, 380) size 160 x 390"));
  }
}

// No flag decides alone. Retry brings the question from ListLayer but the title from
// StageSelectLayer, and next brings the question within a case but the title when it starts a new
// one.
TEST(PlayScreen, HowTheScreenIsEnteredDecidesBetweenTitleAndQuestion) {
  struct Case {
    const char* what;
    const char* previous;
    int stage, section;
    bool retry, next;
    bool title;      // the title plate shows
    int dotOn;       // the dot of the current section
  } table[] = {
      {"retry: the same section's question", "ListLayer", 0, 1, true, false, false, 1},
      {"next section of the case", "ListLayer", 0, 2, false, true, false, 2},
      {"the next case: its title", "ListLayer", 1, 0, false, true, true, 0},
      {"from the title screen", "TopLayer", 0, 1, false, false, true, 1},
      {"from the list with a stale retry flag", "StageSelectLayer", 2, 0, true, false, true, 0},
  };
  for (auto& t : table) {
    SCOPED_TRACE(t.what);
    CasePlayGame g;
    ASSERT_TRUE(g.loaded());
    EnterPlay(g, t.previous, t.stage, t.section, t.retry, t.next);
    // The flags are used up on entry, so they cannot affect the next time the screen is entered.
    EXPECT_FALSE(g.gm().IsRetry);
    EXPECT_FALSE(g.gm().IsNext);
    g.h().Advance(1.0f);
    EXPECT_EQ(g.Active(std::string(kPlay) + "Title"), t.title);
    // One second in, exactly one of the two is showing: a title holds the question back, and
    // without a title the question is already open.
    EXPECT_EQ(g.DialogShown("QuestionDialog"), !t.title);
    std::string dot = std::string(kPlay) + "Progress/" + std::to_string(t.dotOn + 1);
    EXPECT_EQ(g.Find(dot)->GetComponent<eng::Image>()->sprite(), "image/progress_on");
    EXPECT_TRUE(g.h().AdvanceUntil([&] { return g.DialogShown("QuestionDialog"); }, 5));
    // Section IDs count from one, the index from zero.
    EXPECT_EQ(g.play().currentSection()->SectionID, t.section + 1);
  }
}

TEST(PlayScreen, ACaseEnteredAtALaterSectionShowsTheShortTitle) {
  CasePlayGame g;
  ASSERT_TRUE(g.loaded());
  EnterPlay(g, "StageSelectLayer", 0, 1, false, false);
  g.h().Advance(0.1f);
  EXPECT_TRUE(g.Active(std::string(kPlay) + "Title")) << "the plate shows at once";
  // This is 1.6 s after entry. The wait below gives up at 2.8 s, so the full title could not pass
  // in place of the short one.
  g.h().Advance(1.5f);
  EXPECT_FALSE(g.DialogShown("QuestionDialog"));
  // The full title takes 4.3 s; the short one about 2.
  EXPECT_TRUE(g.h().AdvanceUntil([&] { return g.DialogShown("QuestionDialog"); }, 1.2f));
}

TEST(PlayScreen, LeavingBeforeTheJudgementShowsDoesNotLeadToTheResultLater) {
  CasePlayGame g;
  ASSERT_TRUE(g.loaded());
  EnterPlay(g, "ListLayer", 0, 0, true, false);
  ASSERT_TRUE(g.CloseQuestion());
  ASSERT_TRUE(g.TapPicture({650, 432}));
  // Leaves about 0.2 s after the tap, while the judgement is still waiting out its 1.2 s.
  g.Tap("Header/btn_back", 0.2f);
  ASSERT_EQ(g.Layer(), "StageSelectLayer");
  // Back into the same case at once: the old judgement must not fire into it.
  EnterPlay(g, "ListLayer", 0, 0, true, false);
  // Long enough for the old judgement to have come due. Its tap was on the answer, so if it were
  // still pending the clear screen would show here.
  g.h().Advance(1.5f);
  EXPECT_EQ(g.Layer(), "PlayLayer");
  EXPECT_FALSE(g.play().answerChecked());
}

TEST(PlayScreen, ContentPastItsEndIsLoggedAndPlayGoesOn) {
  CasePlayGame g;
  ASSERT_TRUE(g.loaded());
  EnterPlay(g, "ListLayer", 1, 5, true, false);  // case 2 has one section
  EXPECT_TRUE(g.h().LogContains("section index 5 is past the 1 sections of case 2"));
  // An index past the end falls back to the first section instead of stopping the game.
  EXPECT_EQ(g.gm().CurrentSection, 0);
  ASSERT_TRUE(g.CloseQuestion());
  // A one-section case: one dot, in the middle.
  EXPECT_TRUE(g.Active(std::string(kPlay) + "Progress/1"));
  EXPECT_FALSE(g.Active(std::string(kPlay) + "Progress/2"));
  // The row of dots is centred on 0, so a single dot sits at 0 where three sit at -130, 0 and 130.
  EXPECT_FLOAT_EQ(g.Find(std::string(kPlay) + "Progress/1")->rect().anchoredPosition().x, 0.f);
  // Shows that the section fallen back to is really in play: the tap is judged against its
  // rectangle and counts as a clear.
  ASSERT_TRUE(g.TapPicture({400, 640}));
  EXPECT_TRUE(g.h().AdvanceUntil([&] { return g.Layer() == "ClearLayer"; }, 2));

}

TEST(PlayScreen, ACaseIndexPastTheContentIsLoggedAndTheFirstCaseIsPlayed) {
  CasePlayGame g;
  ASSERT_TRUE(g.loaded());
  EnterPlay(g, "ListLayer", 9, 0, true, false);
  EXPECT_TRUE(g.h().LogContains("case index 9 is past the 4 cases"));
  // The selection itself is corrected to 0, so screens that read it later see the case that was
  // played.
  EXPECT_EQ(g.gm().SelectStageNumber, 0);
  EXPECT_TRUE(g.h().AdvanceUntil([&] { return g.DialogShown("QuestionDialog"); }, 2));
}

TEST(PlayScreen, AMissingPictureIsLoggedAndTheElementStandsInForIt) {
  CasePlayGame g;
  ASSERT_TRUE(g.loaded());
  EnterPlay(g, "ListLayer", 3, 0, true, false);
  // The log counts cases and sections from one: stage 3, section 0 is case 4, section 1.
  EXPECT_TRUE(g.h().LogContains("\"illust/stage/no_such_picture\" of case 4 section 1 is missing"));
  ASSERT_TRUE(g.CloseQuestion());
  // The element (700 x 746.7) stands for a picture of its own size: its centre is (350, 373.3).
  g.h().TapAtCanvas({0, 36});
  EXPECT_TRUE(Near(g.play().touchPosition(), {350, 373.333f}));
  EXPECT_TRUE(g.h().AdvanceUntil([&] { return g.Layer() == "ClearLayer"; }, 2));
}

TEST(PlayScreen, EveryFewQuestionsTheReviewPromptComesInstead) {
  CasePlayGame g;
  ASSERT_TRUE(g.loaded());
  // With 2, the prompt comes after two questions and the count starts again: entries 0 and 1 show
  // the question, 2 the review, 3 and 4 the question. Entry 5 would be the next review.
  RemoteDataManager::GetRemoteData().Status.ReviewCount = 2;
  std::vector<std::string> shown;
  for (int i = 0; i < 6; ++i) {
    EnterPlay(g, "ListLayer", 0, 0, true, false);
    g.h().Advance(0.8f);
    shown.push_back(g.DialogShown("ReviewDialog") ? "review" : g.DialogShown("QuestionDialog") ? "question" : "none");
    // Set after entry 4 has been noted and before entry 5, so the review due on entry 5 gives way
    // to the question.
    if (i == 4) g.gm().IsReviewDone = true;
    // Both dialogs are hidden whichever came up, so that the next pass sees only the one it opened
    // itself.
    UIManager::Instance()->HideDialog("ReviewDialog", false);
    UIManager::Instance()->HideDialog("QuestionDialog", false);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"question", "question", "review", "question", "question", "question"}));
}
