// The evidence-board build: dragging evidence onto suspects on the tool view, the
// section rule of the screens that enter play, the case list's locked entries,
// the tool view's pointing hand and the picture screen's judgement.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "QFDGame.h"
#include "core/GameManager.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "modes/qfd/Evidence.h"
#include "modes/qfd/PlayToolLayer.h"
#include "modes/qfd/QuenfoldData.h"
#include "modes/qfd/Susoect.h"

namespace {
std::string Tool(const std::string& child) { return std::string(QFDGame::kTool) + child; }
// The fifth section of the first shipped case: the ticket (card 4) shows the
// nephew (suspect 3) came tonight.
constexpr int kDecisive = 4, kCulprit = 3;
}  // namespace

// The factor is 750 / screen width on both axes: 108 pixels on a 1080 wide screen give 108 * 750 /
// 1080 = 75, and -54 on a 540 wide one give -75. Scaling y by height, 1334 / 1920, would make the
// second row 75.0375, which the 0.001 tolerance rejects.
TEST(EvidenceDrag, APointerMovementMovesACardByTheReferenceCanvasWidthOverTheScreenWidth) {
  struct Row {
    eng::Vec2 screen, pixels, units;
  };
  const Row rows[] = {{{1080, 1920}, {108, 0}, {75, 0}},
                      {{1080, 1920}, {0, 108}, {0, 75}},
                      {{540, 960}, {-54, 27}, {-75, 37.5f}},
                      {{750, 1334}, {10, -10}, {10, -10}}};
  for (const Row& r : rows) {
    eng::Vec2 d = Evidence::DragDelta(r.pixels, r.screen);
    EXPECT_NEAR(d.x, r.units.x, 1e-3) << r.screen.x;
    EXPECT_NEAR(d.y, r.units.y, 1e-3) << r.screen.x;
  }
}

TEST(EvidenceDrag, OnA1080PixelWideWindowTheCardFollowsADragOf108PixelsBy75Units) {
  // The window size is given here because the expected 75 units hold only for a width of 1080.
  QFDGame g({}, 1080, 1920);
  ASSERT_TRUE(g.loaded());
  g.Enter("PlayToolLayer", 0, 4);
  ASSERT_TRUE(g.CloseQuestion());
  Evidence* card = g.tool().EvidenceCard(1);
  ASSERT_NE(card, nullptr);
  eng::Vec2 start = card->gameObject().rect().LocalPosition();
  eng::Input& input = g.input();
  // 108 pixels right and 108 up, in steps, without letting go.
  eng::Vec2 at = g.Screen(g.CardCentre(Tool("Evidence/1")));
  input.PointerMove(at);
  input.PointerDown(at);
  g.h().Step();
  // Each step is 18 pixels, or 12.5 canvas units at this width, so six steps add up to 108 pixels
  // and 75 units. A card that used only the last movement, or lost one, would end short.
  for (int i = 1; i <= 6; ++i) {
    input.PointerMove(at + eng::Vec2{18.0f * float(i), 18.0f * float(i)});
    g.h().Step();
  }
  // Measured while the pointer is still down, because a release over no suspect sends the card
  // back to where it started.
  eng::Vec2 moved = card->gameObject().rect().LocalPosition() - start;
  EXPECT_NEAR(moved.x, 75, 0.5);
  EXPECT_NEAR(moved.y, 75, 0.5);
  EXPECT_TRUE(card->isClick());
  input.PointerUp(at + eng::Vec2{108, 108});
  g.h().Step();
}

TEST(EvidenceDrop, TheDecisiveEvidenceOnTheCulpritClearsAndEveryOtherDropOnASuspectIsAMiss) {
  QFDGame g;
  ASSERT_TRUE(g.loaded());
  struct Row {
    int card, suspect;
    const char* layer;
  };
  // Only the pairing of the right card with the right suspect clears. The other rows change one
  // half of it, or both, so neither the card nor the suspect alone can be enough.
  const Row rows[] = {{kDecisive, kCulprit, "QFDClearLayer"},
                      {kDecisive, 1, "QFDMissLayer"},  // an innocent: no Answer
                      {3, kCulprit, "QFDMissLayer"},   // the coffee fits two people
                      {1, 4, "QFDMissLayer"}};
  for (const Row& r : rows) {
    SCOPED_TRACE("card " + std::to_string(r.card) + " on suspect " + std::to_string(r.suspect));
    // A judged drop leaves the tool view, so each row has to enter it again and close the question
    // that comes up on entry.
    g.Enter("PlayToolLayer", 0, 4);
    ASSERT_TRUE(g.CloseQuestion());
    ASSERT_TRUE(g.DropOn(r.card, r.suspect));
    EXPECT_EQ(g.Layer(), r.layer) << "the drop switches at once";
  }
}

TEST(EvidenceDrop, ReleasingACardOverNoSuspectOnlySlidesItBack) {
  QFDGame g;
  ASSERT_TRUE(g.loaded());
  g.Enter("PlayToolLayer", 0, 4);
  ASSERT_TRUE(g.CloseQuestion());
  Evidence* card = g.tool().EvidenceCard(kDecisive);
  ASSERT_NE(card, nullptr);
  eng::Vec2 home = card->initPos();
  // This short drag ends over no suspect, so no choice may be set by the time the card is let go.
  ASSERT_TRUE(g.h().Drag("Canvas/" + Tool("Evidence/4"), {-60, 80}, 0.3f));
  EXPECT_EQ(card->choice(), Evidence::kNoChoice);
  // The extra tenth of a second puts the position check after the end of the slide, so the card
  // must be exactly home and not merely close to it.
  g.h().Advance(Evidence::kReturnTime + 0.1f);
  EXPECT_EQ(g.Layer(), "PlayToolLayer");
  // Play has to go on after a drop on nothing: it is not judged, so neither the layer nor the
  // playing flag may change.
  EXPECT_TRUE(g.gm().isPlaying);
  EXPECT_FLOAT_EQ(card->gameObject().rect().LocalPosition().x, home.x);
  EXPECT_FLOAT_EQ(card->gameObject().rect().LocalPosition().y, home.y);
}

// Suspect 3 becomes the choice while the card is leaving suspect 4. Leaving one suspect must not
// wipe the choice set by another, whichever of the two is handled last.
TEST(EvidenceDrop, ACardLeavingAnotherSuspectOnItsWayStillChoosesTheOneItIsDroppedOn) {
  QFDGame g;
  ASSERT_TRUE(g.loaded());
  g.Enter("PlayToolLayer", 0, 4);
  ASSERT_TRUE(g.CloseQuestion());
  eng::Input& input = g.input();
  auto screenOf = [&](const std::string& path) { return g.Screen(g.CardCentre(Tool(path))); };
  eng::Vec2 press = screenOf("Evidence/4");
  eng::Vec2 overFourth = screenOf("Suspect/4"), overCulprit = screenOf("Suspect/3");
  input.PointerMove(press);
  input.PointerDown(press);
  g.h().Step();
  // The middle stop is the mean of the two card centres, so the evidence passes between the
  // suspects instead of jumping from one straight to the other.
  for (eng::Vec2 to : {overFourth, (overFourth + overCulprit) * 0.5f, overCulprit}) {
    input.PointerMove(to);
    g.h().Step();
    g.h().Step();
  }
  Evidence* card = g.tool().EvidenceCard(kDecisive);
  // The choice is the suspect's answer text, not a suspect number, and it must already be set
  // before the pointer goes up.
  EXPECT_EQ(card->choice(), "犯人は甥の健一");
  // Suspect 1 is not one of the stops, so its card serves as the sample of the normal colour. Only
  // the blue channel is compared.
  EXPECT_EQ(g.tool().SuspectCard(4)->CurrentColor().b, g.tool().SuspectCard(1)->CurrentColor().b)
      << "the card it left shows its normal colour again";
  input.PointerUp(overCulprit);
  g.h().Step();
  EXPECT_EQ(g.Layer(), "QFDClearLayer");
}

TEST(ToolView, EachSuspectCardShowsItsSuspectAndACaseWithoutSuspectsHidesThem) {
  QFDGame g([](nlohmann::json& doc) {
    // A fourth case that the tool view's table does not know.
    nlohmann::json extra = doc["data"][0];
    // The copy keeps the sections of the first case and changes only the id, so a missing suspect
    // table is the one difference that matters when it is entered below.
    extra["stageId"] = 4;
    doc["data"].push_back(extra);
  });
  ASSERT_TRUE(g.loaded());
  g.Enter("PlayToolLayer", 0, 4);
  EXPECT_EQ(g.TextAt(Tool("Suspect/3/Text")), "甥の健一");
  for (int n = 1; n <= 4; ++n) {
    auto* image = g.Find(Tool("Evidence/" + std::to_string(n)))->GetComponent<eng::Image>();
    EXPECT_EQ(image->sprite(), "illust/answer/qfd_case1_" + std::to_string(n));
  }
  // Cases count from 0, so 3 is the added one. It is entered straight after a case with suspects,
  // which means cards already on show have to be hidden again.
  g.Enter("PlayToolLayer", 3, 4);
  for (int n = 1; n <= 4; ++n) EXPECT_FALSE(g.Active(Tool("Suspect/" + std::to_string(n)))) << n;
}

TEST(ToolView, ThePointingHandShowsFiveSecondsAfterTheLastPressAndGoesWithTheNext) {
  QFDGame g;
  ASSERT_TRUE(g.loaded());
  g.Enter("PlayToolLayer", 0, 4);
  ASSERT_TRUE(g.CloseQuestion());  // the close is a press, 0.7 s ago
  auto* hand = g.Find(Tool("help_1"))->GetComponent<eng::Image>();
  // 0.7 s since the close plus 3.8 s makes 4.5 s, still short of the five. The next advance brings
  // it to 5.5 s plus the whole fade-in, by when the hand must be nearly opaque.
  g.h().Advance(3.8f);
  EXPECT_FALSE(g.tool().isTutorial());
  EXPECT_FLOAT_EQ(hand->alpha(), 0);
  g.h().Advance(1.0f + PlayToolLayer::kHintFadeIn);
  EXPECT_TRUE(g.tool().isTutorial());
  EXPECT_GT(hand->alpha(), 0.9f);
  g.h().TapAtCanvas({0, -250});
  g.h().Advance(0.1f);
  EXPECT_FALSE(g.tool().isTutorial());
  EXPECT_FLOAT_EQ(hand->alpha(), 0);
  // The hidden hand keeps its round, unseen: the board is not drawn again for it.
  g.h().Advance(0.5f);
  // The count is taken half a second after the hand has gone, so the redraw that removes it is not
  // mistaken for a board that keeps drawing.
  uint64_t draws = g.h().app().renderer().drawCount();
  g.h().Advance(1.0f);
  EXPECT_EQ(g.h().app().renderer().drawCount(), draws) << "a still board is not drawn again";
}

TEST(QFDFlowScreens, ScreensThatEnterPlaySendTheFifthSectionToTheToolView) {
  QFDGame g;
  ASSERT_TRUE(g.loaded());
  struct Row {
    const char* from;
    const char* button;
    int section;  // the section entered
    const char* to;
  };
  // The answer screen moves on by one section first.
  const Row rows[] = {{"QFDNextLayer", "btn_next", 3, "PlayToolLayer"},
                      {"QFDNextLayer", "btn_next", 1, "QFDPlayLayer"},
                      {"QFDRetryLayer", "btn_retry", 4, "PlayToolLayer"},
                      {"QFDRetryLayer", "btn_retry", 1, "QFDPlayLayer"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.from) + " section " + std::to_string(r.section));
    g.SetLayer("QFDStageSelectLayer");
    g.Select(0, r.section);
    g.SetLayer(r.from);
    g.h().Advance(0.6f);  // the retry screen's buttons wait for its rectangle
    ASSERT_TRUE(g.Tap(std::string("Layers/") + r.from + "/" + r.button, 0.1f));
    ASSERT_TRUE(g.WaitForLayer(r.to, 3));
    EXPECT_TRUE(g.CloseQuestion()) << "the question comes without a title";
  }
}

TEST(QFDFlowScreens, ATapOnALockedCaseStoresTheSelectionAndLeavesTheListResponsive) {
  QFDGame g;
  ASSERT_TRUE(g.loaded());
  ASSERT_TRUE(g.Tap("Layers/QFDTopLayer/btn_list"));
  ASSERT_TRUE(g.WaitForLayer("QFDStageSelectLayer", 3));
  g.h().Advance(0.5f);
  const std::string entry = "Layers/QFDStageSelectLayer/ScrollView/Viewport/Content/";
  // A full second passes after the tap, so a switch of screen that started late would still be
  // caught by the layer check below.
  ASSERT_TRUE(g.Tap(entry + "2/Button", 1.0f));
  EXPECT_EQ(g.gm().SelectStageNumber, 2);
  EXPECT_EQ(g.gm().SelectStageName, "2");
  EXPECT_EQ(g.Layer(), "QFDStageSelectLayer");
  // An open case is tapped next to show that the list still takes input, and that its selection
  // replaces the 2 left by the locked one.
  ASSERT_TRUE(g.Tap(entry + "0/Button", 0.1f));
  EXPECT_TRUE(g.WaitForLayer("QFDPlayLayer", 3));
  EXPECT_EQ(g.gm().SelectStageNumber, 0);
}

TEST(QFDPlay, ATapOnTheAnswerRectanglesEdgeIsAHitAndJustBeyondItAMiss) {
  QFDGame g;
  ASSERT_TRUE(g.loaded());
  // Section 2 of the first case: the window latch, centre (160, 318), 100 x 100.
  struct Row {
    eng::Vec2 pixel;
    const char* layer;
  };
  // Half of 100 is 50, so the rectangle runs from 110 to 210 in x and from 268 to 368 in y. The
  // first two taps lie exactly on an edge, the third two pixels outside.
  const Row rows[] = {{{210, 318}, "QFDClearLayer"}, {{160, 268}, "QFDClearLayer"}, {{212, 318}, "QFDMissLayer"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.pixel.x) + ", " + std::to_string(r.pixel.y));
    g.Enter("QFDPlayLayer", 0, 1);
    ASSERT_TRUE(g.CloseQuestion());
    ASSERT_TRUE(g.TapPicture(r.pixel));
    EXPECT_TRUE(g.WaitForLayer(r.layer, 2));
  }
}

TEST(QuenfoldData, ASuspectTableOfTheWrongShapeIsRefusedWithThePlaceNamed) {
  struct Row {
    const char* json;
    const char* error;  // part of the error; empty: read
  };
  // A refused table must name the exact spot: a number where a name belongs, in the first section
  // entry of the first case, has to give "[0].Section[0].SuspectName" somewhere in the error.
  const Row rows[] = {
      {R"([{"Id": 1, "Section": [{"SuspectId": 2, "SuspectName": "A", "Answer": "x"}]}])", ""},
      {R"({"Id": 1})", "list"},
      {R"([{"Id": "1", "Section": []}])", "[0].Id"},
      {R"([{"Id": 1}])", "[0].Section"},
      {R"([{"Id": 1, "Section": [{"SuspectName": 3}]}])", "[0].Section[0].SuspectName"},
  };
  for (const Row& r : rows) {
    std::vector<QuenfoldData> list;
    std::string error = QuenfoldData::ReadList(nlohmann::json::parse(r.json), list);
    if (std::string(r.error).empty()) {
      EXPECT_EQ(error, "") << r.json;
      ASSERT_EQ(list.size(), 1u);
      // The lookup goes by SuspectId and not by position: the list holds a single suspect, whose
      // id is 2.
      ASSERT_NE(list[0].Suspect(2), nullptr);
      EXPECT_EQ(list[0].Suspect(2)->Answer, "x");
    } else {
      EXPECT_NE(error.find(r.error), std::string::npos) << r.json << " -> " << error;
    }
  }
}
