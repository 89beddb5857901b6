// Comparison mode through the shipped comparison scene: the case opens on its
// before picture, a tap changes to the after picture and opens the question,
// and the review button brings the before picture back during play.
#include <gtest/gtest.h>

#include "ComparisonGame.h"
#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "modes/case/PlayLayer.h"
#include "modes/comparison/ComparisonPlayLayer.h"

namespace {
// The picture the element shows.
std::string SpriteOf(ComparisonGame& g, const std::string& path) {
  // A missing object, an element without an Image and an Image without a sprite all come out as
  // "", so a comparison with a real sprite name fails cleanly instead of crashing.
  eng::GameObject* o = g.Find(path);
  auto* image = o ? o->GetComponent<eng::Image>() : nullptr;
  return image ? image->sprite() : "";
}

// From the before picture at the start of case 1 to armed play on the after picture.
void PlayFirstCase(ComparisonGame& g) {
  // ASSERT_TRUE returns from this helper only, which is why it must be void; a failure here is
  // recorded, but the calling test carries on.
  ASSERT_TRUE(g.EnterCase(0));
  // A tap while the BEFORE banner runs is ignored, so the helper waits for the block to lift
  // before it taps.
  ASSERT_TRUE(g.h().AdvanceUntil([&] { return !g.comparison().touchBlocked(); }, 3));
  ASSERT_TRUE(g.TapAt("TouchBefore"));
  ASSERT_TRUE(g.CloseQuestion());
}
}  // namespace

TEST(ComparisonPlay, TheSceneFetchesItsOwnDocumentWhenNoAddressIsGiven) {
  ComparisonGame g("");
  ASSERT_TRUE(g.loaded());
  ASSERT_FALSE(RemoteDataManager::GetData().empty());
  // The name and picture of the first case identify which document was loaded; the fixture
  // argument "" leaves the address to the scene.
  EXPECT_EQ(RemoteDataManager::GetData()[0].StageName, "留守の書斎");
  EXPECT_EQ(RemoteDataManager::GetData()[0].Illust2, "cmp_01_after.png");
}

TEST(ComparisonPlay, ATapDuringTheBeforeBannerIsIgnoredAndTheQuestionOpensWhenTheAfterBannerEnds) {
  ComparisonGame g;
  ASSERT_TRUE(g.loaded());
  ASSERT_TRUE(g.EnterCase(0));
  // The after picture is already on the stage element from the start. The before picture is an
  // element of its own, so changing over only means hiding it.
  EXPECT_EQ(SpriteOf(g, "Layers/PlayLayer/StageImage"), "illust/stage/cmp_01_after");
  EXPECT_EQ(SpriteOf(g, "Layers/PlayLayer/BeforeImage"), "illust/stage/cmp_01_before");
  EXPECT_TRUE(g.ShownAt("BeforeImage"));
  EXPECT_EQ(g.TextAt("Layers/PlayLayer/TapText"), "-タップしたら変化-");
  EXPECT_EQ(g.TextAt("Layers/PlayLayer/Effect/Text"), "BEFORE");
  EXPECT_FALSE(g.ShownAt("btn_hint")) << "no header buttons on the before picture";
  EXPECT_FALSE(g.ShownAt("btn_before"));

  ASSERT_TRUE(g.comparison().touchBlocked());
  // The tap itself has to succeed and still change nothing: the tap area is active, and it is the
  // block that swallows the tap.
  ASSERT_TRUE(g.TapAt("TouchBefore", 0.5f));
  EXPECT_TRUE(g.ShownAt("BeforeImage")) << "the tap during the banner changed nothing";
  EXPECT_TRUE(g.ShownAt("TouchBefore"));
  ASSERT_TRUE(g.h().AdvanceUntil([&] { return !g.comparison().touchBlocked(); }, 2));

  // One frame instead of the usual 0.3 s keeps the banner near its start, so the two advances
  // below look 0.1 s before its end and just past it.
  ASSERT_TRUE(g.TapAt("TouchBefore", ComparisonGame::kOneFrame));
  EXPECT_FALSE(g.ShownAt("BeforeImage"));
  EXPECT_FALSE(g.ShownAt("TapText"));
  EXPECT_TRUE(g.ShownAt("btn_before"));
  EXPECT_TRUE(g.ShownAt("btn_hint"));
  EXPECT_EQ(g.TextAt("Layers/PlayLayer/Effect/Text"), "AFTER");
  g.h().Advance(ComparisonPlayLayer::kBannerSeconds - 0.1f);
  EXPECT_FALSE(g.DialogShown("QuestionDialog")) << "the question waits for the banner";
  g.h().Advance(0.2f);
  EXPECT_TRUE(g.DialogShown("QuestionDialog"));
  EXPECT_EQ(g.play().reviewCount(), 0) << "the first question skips the play screen's question step";

  // Answered on the after picture: the painting that went.
  ASSERT_TRUE(g.CloseQuestion());
  ASSERT_TRUE(g.TapPicture({380, 171}));
  EXPECT_TRUE(g.WaitForLayer("ClearLayer", 2));
}

TEST(ComparisonPlay, ACaseWithoutABeforePictureOpensTheQuestionThroughThePlayScreen) {
  // Case 2 has an empty "illust", case 3 none at all.
  for (int stage : {1, 2}) {
    SCOPED_TRACE("case " + std::to_string(stage + 1));
    ComparisonGame g;
    ASSERT_TRUE(g.loaded());
    // EnterCase returns once the title overlay has closed, so the question dialog is expected
    // right away, without a tap or a banner in between.
    ASSERT_TRUE(g.EnterCase(stage));
    EXPECT_TRUE(g.DialogShown("QuestionDialog"));
    // The same dialog opens by two routes, and this count tells them apart: 1 here, 0 for a case
    // that starts on its before picture.
    EXPECT_EQ(g.play().reviewCount(), 1) << "the play screen's question step ran";
    for (const char* child : {"BeforeImage", "TouchBefore", "TapText", "btn_before"})
      EXPECT_FALSE(g.ShownAt(child)) << child;
    EXPECT_TRUE(g.ShownAt("btn_hint"));
  }
}

TEST(ComparisonPlay, TheReviewButtonShowsTheBeforePictureUntilItsTapAreaIsTapped) {
  ComparisonGame g;
  ASSERT_TRUE(g.loaded());
  PlayFirstCase(g);

  ASSERT_TRUE(g.TapAt("btn_before"));
  EXPECT_TRUE(g.ShownAt("BeforeImage"));
  EXPECT_TRUE(g.ShownAt("TouchPlayBefore"));
  EXPECT_FALSE(g.ShownAt("btn_before"));
  EXPECT_EQ(g.TextAt("Layers/PlayLayer/TapText"), "タップしたら戻ります。");
  EXPECT_EQ(g.TextAt("Layers/PlayLayer/Effect/Text"), "BEFORE");

  // A tap on the answer while the before picture shows only goes back.
  ASSERT_TRUE(g.TapPicture({380, 171}));
  // The same pixel is the right answer on the after picture, so going back without a judgement
  // shows that the review state took the tap.
  g.h().Advance(0.3f);
  EXPECT_FALSE(g.ShownAt("BeforeImage"));
  EXPECT_FALSE(g.ShownAt("TouchPlayBefore"));
  EXPECT_FALSE(g.ShownAt("TapText"));
  EXPECT_TRUE(g.ShownAt("btn_before"));
  EXPECT_EQ(g.TextAt("Layers/PlayLayer/Effect/Text"), "AFTER");
  EXPECT_FALSE(g.play().answerChecked());
  // A judgement started by that tap would need time to change the layer, so the test waits before
  // it checks that play is still on.
  g.h().Advance(1.5f);
  EXPECT_EQ(g.Layer(), "PlayLayer");

  // Tapping the identical pixel again now clears the case, which rules out a badly aimed tap as
  // the reason why the first one was not judged.
  ASSERT_TRUE(g.TapPicture({380, 171}));
  EXPECT_TRUE(g.WaitForLayer("ClearLayer", 2));
}

TEST(ComparisonPlay, LeavingDuringTheAfterBannerOpensNoQuestionOnTheNextScreen) {
  ComparisonGame g;
  ASSERT_TRUE(g.loaded());
  ASSERT_TRUE(g.EnterCase(0));
  ASSERT_TRUE(g.h().AdvanceUntil([&] { return !g.comparison().touchBlocked(); }, 3));
  ASSERT_TRUE(g.TapAt("TouchBefore", 0.5f));
  ASSERT_TRUE(g.Tap("Header/btn_back", 0.1f));
  // Together with the 0.6 s already spent since the tap, this passes the moment at which the
  // banner would have ended and opened the question.
  g.h().Advance(ComparisonPlayLayer::kBannerSeconds);
  EXPECT_NE(g.Layer(), "PlayLayer");
  EXPECT_FALSE(g.DialogShown("QuestionDialog"));
}
