// The trap on the result screens, played through the real screens and taps.
#include <gtest/gtest.h>

#include "TrapsGame.h"
#include "ads/AdgTrapRectangleManager.h"
#include "ads/MaxAdManager.h"
#include "ads/RectangleManager.h"
#include "ads/TrapPangleManager.h"
#include "ads/TrapRectangleManager.h"
#include "content/Status.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"

namespace {

const std::string kClear = "Canvas/Layers/ClearLayer";
const std::string kMiss = "Canvas/Layers/MissLayer";
const std::string kCushion = "Canvas/Layers/CushionLayer";

bool TrapOnScreen() { return TrapRectangleManager::Instance()->IsShowing(); }

}  // namespace

TEST(TrapFlow, OnAClearScreenNextWaitsFromEntryUntilTheTrapIsClosedAndTheCloseWaitsHalfASecond) {
  TrapsGame g;
  ASSERT_TRUE(g.loaded());
  g.Enter("ClearLayer");
  EXPECT_TRUE(g.h().LogContains("### Clear TrapTime = 2"));

  // Before the trap: Next does nothing.
  g.Tap(kClear + "/btn_next");
  g.h().Advance(1.0f);
  EXPECT_EQ(g.Layer(), "ClearLayer");
  EXPECT_FALSE(g.Active(kClear + "/Trap"));

  g.h().Advance(1.0f);  // TrapTime
  ASSERT_TRUE(g.Active(kClear + "/Trap"));
  EXPECT_TRUE(TrapOnScreen());
  EXPECT_EQ(g.gm().CurrentTrapRectangle, 0);
  EXPECT_FALSE(MaxAdManager::Instance()->ShownBanner);
  EXPECT_FALSE(g.Active(kClear + "/AD"));

  // Next lies under the backdrop: the tap lands on the backdrop.
  g.Tap(kClear + "/btn_next");
  g.h().Advance(0.3f);
  EXPECT_EQ(g.Layer(), "ClearLayer");
  // 0.3 s after the trap appeared the close control is still asleep.
  g.Tap(kClear + "/Trap/btn_close");
  EXPECT_TRUE(g.Active(kClear + "/Trap"));
  g.h().Advance(0.3f);
  g.Tap(kClear + "/Trap/btn_close");
  EXPECT_FALSE(g.Active(kClear + "/Trap"));
  EXPECT_FALSE(TrapOnScreen());
  EXPECT_TRUE(MaxAdManager::Instance()->ShownBanner);

  g.Tap(kClear + "/btn_next");
  g.h().AdvanceUntil([&] { return g.Layer() == "NextLayer"; }, 3);
  EXPECT_EQ(g.Layer(), "NextLayer");
  EXPECT_TRUE(g.HasEvent("firebase:Clear_1_1"));
}

// The clear screen with the header shown and the trap backdrop up over it.
void ShowTheTrapUnderTheHeader(TrapsGame& g) {
  ASSERT_TRUE(g.loaded());
  g.Enter("ClearLayer");
  UIManager::Instance()->IsHeader(true);
  g.h().Advance(2.6f);
  ASSERT_TRUE(g.Active(kClear + "/Trap"));
}

// The header lies above every screen; while the backdrop is up its controls take
// no taps, so its back button cannot lead away with the trap rectangle on screen.
TEST(TrapFlow, TheHeaderTakesNoTapsWhileTheBackdropIsUp) {
  TrapsGame g;
  ShowTheTrapUnderTheHeader(g);
  if (testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(g.Active("Canvas/Header/btn_back"));
  g.Tap("Canvas/Header/btn_back");
  g.Tap("Canvas/Header/btn_config");
  g.h().Advance(1.0f);
  EXPECT_EQ(g.Layer(), "ClearLayer");
  EXPECT_FALSE(UIManager::Instance()->IsDialogShown("ConfigDialog"));
  g.Tap(kClear + "/Trap/btn_close");
  EXPECT_FALSE(g.Active(kClear + "/Trap"));
  // Closed, the header works again.
  g.Tap("Canvas/Header/btn_config");
  g.h().Advance(1.0f);
  EXPECT_TRUE(UIManager::Instance()->IsDialogShown("ConfigDialog"));
}

TEST(TrapFlow, TheHeaderIsDimmedWithTheScreenWhileTheBackdropIsUp) {
  TrapsGame g;
  ShowTheTrapUnderTheHeader(g);
  if (testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(g.Active("Canvas/Header/chrome_dim"));
  eng::Color dim = g.h().Find("Canvas/Header/chrome_dim")->GetComponent<eng::Image>()->color();
  eng::Color backdrop = g.h().Find(kClear + "/Trap")->GetComponent<eng::Image>()->color();
  EXPECT_FLOAT_EQ(dim.a, backdrop.a);
  EXPECT_EQ(g.h().Find("Canvas/Header/chrome_dim"), g.h().Find("Canvas/Header")->children().back().get())
      << "drawn over the header's buttons";
  g.h().Advance(0.6f);
  g.Tap(kClear + "/Trap/btn_close");
  g.h().Advance(0.1f);
  EXPECT_FALSE(g.Active("Canvas/Header/chrome_dim"));
}

TEST(TrapFlow, OnAMissScreenNextIsFreeOnceTheTrapShowsAndTheCloseWorksAtOnce) {
  TrapsGame g;
  ASSERT_TRUE(g.loaded());
  g.Enter("MissLayer");
  EXPECT_TRUE(g.h().LogContains("### Miss TrapTime = 2"));
  g.Tap(kMiss + "/btn_next");
  g.h().Advance(2.0f);
  EXPECT_EQ(g.Layer(), "MissLayer");
  ASSERT_TRUE(g.Active(kMiss + "/Trap"));
  EXPECT_TRUE(TrapOnScreen());
  EXPECT_FALSE(g.h().LogContains("=== Trap ==="));
  // No half-second wait on the miss screen.
  g.Tap(kMiss + "/Trap/btn_close");
  EXPECT_FALSE(g.Active(kMiss + "/Trap"));
  EXPECT_FALSE(TrapOnScreen());
  g.Tap(kMiss + "/btn_next");
  g.h().AdvanceUntil([&] { return g.Layer() == "RetryLayer"; }, 3);
  EXPECT_EQ(g.Layer(), "RetryLayer");
  EXPECT_TRUE(g.HasEvent("firebase:Miss_1_1"));
}

TEST(TrapFlow, OnTheCushionScreenYesWaitsUntilTheCloseWhichIsNotGated) {
  TrapsGame g;
  ASSERT_TRUE(g.loaded());
  g.Enter("CushionLayer");
  g.Tap(kCushion + "/btn_yes");
  g.h().Advance(2.0f);
  EXPECT_EQ(g.Layer(), "CushionLayer");
  ASSERT_TRUE(g.Active(kCushion + "/Trap"));
  g.Tap(kCushion + "/Trap/btn_close");
  EXPECT_FALSE(g.Active(kCushion + "/Trap"));
  EXPECT_TRUE(MaxAdManager::Instance()->ShownBanner);
  int section = g.gm().CurrentSection;
  g.Tap(kCushion + "/btn_yes");
  g.h().Advance(0.5f);
  EXPECT_EQ(g.gm().CurrentSection, section + 1);
}

// Threshold reached but the switch off: the counter resets and the screen shows
// neither a rectangle nor the banner on that entry.
TEST(TrapFlow, ADueTrapWithTheSwitchOffResetsTheCounterAndShowsNoAd) {
  TrapsGame g;
  ASSERT_TRUE(g.loaded());
  g.platform().TrapOn = 0;
  g.platform().TrapCount = 2;
  g.gm().TrapCount = 1;
  g.Enter("ClearLayer");
  EXPECT_EQ(g.gm().TrapCount, 0);
  g.h().Advance(3.0f);
  EXPECT_FALSE(g.Active(kClear + "/Trap"));
  EXPECT_FALSE(RectangleManager::Instance()->IsShowing(RectangleManager::BeforeResult));
  EXPECT_FALSE(MaxAdManager::Instance()->ShownBanner);
  g.Tap(kClear + "/btn_next");
  g.h().AdvanceUntil([&] { return g.Layer() == "NextLayer"; }, 3);
  EXPECT_EQ(g.Layer(), "NextLayer");
}

// Counts of 0 or below are always reached: every entry brings the trap.
TEST(TrapFlow, ACountOfZeroOrBelowBringsTheTrapOnEveryEntry) {
  for (int64_t count : {0, -3}) {
    TrapsGame g;
    ASSERT_TRUE(g.loaded());
    g.platform().TrapCount = count;
    for (int entry = 0; entry < 2; ++entry) {
      g.Enter("MissLayer");
      g.h().Advance(2.1f);
      EXPECT_TRUE(g.Active(kMiss + "/Trap")) << count << " entry " << entry;
      g.Tap(kMiss + "/Trap/btn_close");
    }
  }
}

// The trap network is drawn from the trap ratios: a trap rectangle and the normal
// rectangle of the same network are separate views.
TEST(TrapFlow, TheTrapRectangleIsItsOwnViewInTheMiddleOfTheScreen) {
  TrapsGame g;
  ASSERT_TRUE(g.loaded());
  g.platform().TrapCount = 2;
  g.Enter("ClearLayer");  // 1 of 2: a normal rectangle
  g.h().Advance(0.5f);
  EXPECT_TRUE(RectangleManager::Instance()->IsShowing(RectangleManager::BeforeResult));
  EXPECT_FALSE(TrapOnScreen());
  g.Enter("ClearLayer");  // 2 of 2: the trap
  g.h().Advance(2.1f);
  EXPECT_TRUE(TrapOnScreen());
  EXPECT_FALSE(RectangleManager::Instance()->IsShowing(RectangleManager::BeforeResult));
}

// On the cushion screen the trap is counted only when no interstitial is due.
TEST(TrapFlow, ACushionEntryWithAnInterstitialDueNeitherCountsNorSchedulesTheTrap) {
  TrapsGame g;
  ASSERT_TRUE(g.loaded());
  g.platform().InterstitialCount = 1;
  g.gm().TrapCount = 0;
  g.Enter("CushionLayer");
  EXPECT_EQ(g.gm().TrapCount, 0);
  g.h().Advance(2.5f);
  EXPECT_FALSE(g.Active(kCushion + "/Trap"));
}

// A trap still on its way when the cushion screen is left through its list button
// is dropped: it must not come up over the next screen.
TEST(TrapFlow, ATrapOnItsWayIsDroppedWhenItsScreenIsLeft) {
  TrapsGame g;
  ASSERT_TRUE(g.loaded());
  g.Enter("CushionLayer");
  g.h().Advance(0.5f);
  g.h().app().scene().FindPath(kCushion)->SendMessage("OnPointerClickBtnList");
  g.h().Advance(2.5f);
  EXPECT_NE(g.Layer(), "CushionLayer");
  EXPECT_FALSE(TrapOnScreen());
  EXPECT_TRUE(g.h().LogContains("### Trap dropped: CushionLayer"));
}

TEST(TrapFlow, AnAdgTrapShowsTheTrapViewInTheMiddleAndTheCloseHidesIt) {
  TrapsGame g;
  ASSERT_TRUE(g.loaded());
  g.platform().TrapAdmobRatio1 = 0;
  g.platform().TrapAdgRatio = 100;
  AdgTrapRectangleManager::Instance()->SetupADG();
  ASSERT_TRUE(g.h().AdvanceUntil([&] { return g.h().LogContains("ADG Trap : ADGReceiveAd msg = "); }, 5));
  g.Enter("ClearLayer");
  g.h().Advance(2.1f);
  EXPECT_EQ(g.gm().CurrentTrapRectangle, 3);
  EXPECT_TRUE(AdgTrapRectangleManager::Instance()->IsShowing());
  EXPECT_TRUE(g.h().LogContains("ADG Trap : Show ADG Rectangle Trap"));
  g.h().Advance(0.5f);
  g.Tap(kClear + "/Trap/btn_close");
  EXPECT_FALSE(AdgTrapRectangleManager::Instance()->IsShowing());
}

// A Pangle trap on the cushion screen: the close asks for a new banner, which also
// takes the shown one off the screen.
TEST(TrapFlow, APangleTrapLeavesTheScreenWhenTheCloseAsksForTheNextBanner) {
  TrapsGame g;
  ASSERT_TRUE(g.loaded());
  g.gm().UsePangleMode = true;
  g.platform().TrapAdmobRatio1 = 0;
  g.platform().TrapPangleRatio = 100;
  TrapPangleManager::Instance()->LoadBannerAd(1);
  ASSERT_TRUE(g.h().AdvanceUntil([] { return TrapPangleManager::Instance()->HasExpressBannerAd(); }, 5));
  g.Enter("CushionLayer");
  g.h().Advance(2.1f);
  EXPECT_EQ(g.gm().CurrentTrapRectangle, 4);
  EXPECT_TRUE(TrapPangleManager::Instance()->IsShowing());
  g.Tap(kCushion + "/Trap/btn_close");
  EXPECT_FALSE(TrapPangleManager::Instance()->IsShowing());
  EXPECT_TRUE(g.h().AdvanceUntil([] { return TrapPangleManager::Instance()->HasExpressBannerAd(); }, 5));
}

// The questionnaire: after the close the dialog shows its normal rectangle again.
TEST(TrapFlow, TheQuestionnaireTrapClosesIntoANormalRectangleAtQandA) {
  TrapsGame g;
  ASSERT_TRUE(g.loaded());
  g.platform().QaTrapCount = 1;
  g.platform().QuestionNum = 3;
  g.gm().isPlaying = false;
  UIManager::Instance()->ShowDialog("QandADialog");
  g.h().Advance(0.6f);
  const std::string q = "Canvas/Dialogs/QandADialog";
  g.Tap(q + "/btn_yes");
  EXPECT_TRUE(g.h().LogContains("### Q&A TrapTime = 2"));
  g.h().Advance(2.1f);
  ASSERT_TRUE(g.Active(q + "/Trap"));
  EXPECT_TRUE(TrapOnScreen());
  g.Tap(q + "/Trap/btn_close");  // within the first 0.5 s
  EXPECT_TRUE(g.Active(q + "/Trap"));
  g.h().Advance(0.5f);
  g.Tap(q + "/Trap/btn_close");
  EXPECT_FALSE(g.Active(q + "/Trap"));
  EXPECT_FALSE(TrapOnScreen());
  EXPECT_EQ(g.gm().CurrentRectangle, 0);
  EXPECT_TRUE(RectangleManager::Instance()->IsShowing(RectangleManager::QandA));
}
