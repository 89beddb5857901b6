/*
 * Drives a ScrollRect by hand and reads back its offset, its normalized position and where its
 * content ends up on the canvas. ListScene builds the view from JSON, and each test calls the
 * drag, wheel or position methods directly, without input dispatch. The offset counts units
 * scrolled down from the top, while the normalized position runs the other way, from 1 at the top
 * to 0 at the bottom.
 */
#include <gtest/gtest.h>

#include "engine/input/PointerEvents.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/UiTestScene.h"

using namespace eng;

namespace {

// A 400-unit-high viewport over 1000 units of content anchored at its top.
// With `withMoreHint`, the "More" label beside it is the view's "▼ more" hint.
std::unique_ptr<Scene> ListScene(float contentHeight = 1000, bool withMoreHint = false) {
  // The field brings its own comma, so leaving it out keeps the JSON valid. "More" is in the scene
  // either way and starts inactive, so a visible hint means that something switched it on.
  std::string hintField = withMoreHint ? R"(,"moreHint":"Canvas/More")" : "";
  return LoadUiScene(R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
    {"name":"Scroll","rect":{"pos":[0,100],"size":[600,400]},
     "components":[{"type":"Image"},{"type":"Mask"},{"type":"ScrollRect","content":"Canvas/Scroll/Content")" +
                     hintField + R"(}],
     "children":[{"name":"Content","rect":{"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"size":[0,)" +
                     std::to_string(contentHeight) + R"(]}}]},
    {"name":"More","active":false,"rect":{"pos":[0,-80],"size":[600,40]}}]}]})");
}

// Canvas y grows upwards and a rect's y is its bottom edge, so the top is y + h. Scrolling down
// the list raises this value.
float ContentTop(Scene& s) {
  Rect r = s.FindPath("Canvas/Scroll/Content")->rect().CanvasBounds();
  return r.y + r.h;
}

// Only the delta is filled in. A positive dy is an upward drag, which pulls the content up and
// increases the offset.
PointerEvent Drag(float dy) {
  PointerEvent e;
  e.delta = {0, dy};
  return e;
}

}  // namespace

TEST(ScrollRect, DragMovesTheContentWithinItsRange) {
  auto scene = ListScene();
  auto* scroll = scene->FindPath("Canvas/Scroll")->GetComponent<ScrollRect>();
  // The view is centred on y 100 and is 400 high, so its top is at 100 + 200 = 300.
  const float viewportTop = 300;
  EXPECT_FLOAT_EQ(ContentTop(*scene), viewportTop);
  // The range is what does not fit: 1000 of content less 400 of view.
  EXPECT_FLOAT_EQ(scroll->MaxScroll(), 600);

  scroll->OnDrag(Drag(-50));  // pulling down at the top goes nowhere
  EXPECT_FLOAT_EQ(scroll->scrollOffset(), 0);
  scroll->OnDrag(Drag(250));
  EXPECT_FLOAT_EQ(scroll->scrollOffset(), 250);
  EXPECT_FLOAT_EQ(ContentTop(*scene), viewportTop + 250);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 250.0f / 600, 1e-5f);
  scroll->OnDrag(Drag(2000));  // past the bottom: the content's bottom meets the viewport's
  EXPECT_FLOAT_EQ(scroll->scrollOffset(), 600);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);

  scroll->ScrollToTop();
  EXPECT_FLOAT_EQ(scroll->scrollOffset(), 0);
  EXPECT_FLOAT_EQ(ContentTop(*scene), viewportTop);
}

TEST(ScrollRect, ContentShorterThanTheViewportStaysAtTheTop) {
  auto scene = ListScene(300);
  auto* scroll = scene->FindPath("Canvas/Scroll")->GetComponent<ScrollRect>();
  scroll->OnDrag(Drag(100));
  // 300 - 400 would be negative, so the range stops at 0. With nothing to scroll, the normalized
  // position still reads 1, the top.
  EXPECT_FLOAT_EQ(scroll->MaxScroll(), 0);
  EXPECT_FLOAT_EQ(scroll->scrollOffset(), 0);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
}

TEST(ScrollRect, NormalizedPositionPlacesTheContent) {
  auto scene = ListScene();
  auto* scroll = scene->FindPath("Canvas/Scroll")->GetComponent<ScrollRect>();
  // The offset is (1 - 0.5) * 600 = 300. The -3 below is held to 0, which is the bottom, at 600.
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(scroll->scrollOffset(), 300);
  scroll->SetVerticalNormalizedPosition(-3);
  EXPECT_FLOAT_EQ(scroll->scrollOffset(), 600);
}

TEST(ScrollRect, WheelScrollsDownTheList) {
  auto scene = ListScene();
  auto* scroll = scene->FindPath("Canvas/Scroll")->GetComponent<ScrollRect>();
  PointerEvent wheel;
  wheel.scroll = -2;  // towards the user: further down the list
  scroll->OnScroll(wheel);
  // Two wheel steps give 120 units, so one step is 60.
  EXPECT_FLOAT_EQ(scroll->scrollOffset(), 120);
}

TEST(ScrollRect, MoreHintShowsWhileTheContentGoesOnBelowTheView) {
  // At 598 there are still 2 units below the view, yet the hint is off: a remainder that small
  // counts as the end.
  struct Case {
    float contentHeight;
    float scrollTo;
    bool hintShown;
  } cases[] = {
      {1000, 0, true},     // a long text at its top
      {1000, 300, true},   // half way
      {1000, 598, false},  // the last line in view
      {1000, 600, false},  // at the end
      {400, 0, false},     // fits the view exactly
      {300, 0, false},     // shorter than the view
  };
  for (const Case& c : cases) {
    // A fresh scene for each row, so that "More" starts inactive and no row inherits the state of
    // the one before.
    auto scene = ListScene(c.contentHeight, true);
    auto* scroll = scene->FindPath("Canvas/Scroll")->GetComponent<ScrollRect>();
    scroll->SetScrollOffset(c.scrollTo);
    scroll->Update();
    EXPECT_EQ(scene->FindPath("Canvas/More")->activeSelf(), c.hintShown)
        << c.contentHeight << " units scrolled to " << c.scrollTo;
  }
  auto scene = ListScene(1000, true);  // scrolling back up shows it again
  auto* scroll = scene->FindPath("Canvas/Scroll")->GetComponent<ScrollRect>();
  scroll->SetScrollOffset(600);
  scroll->Update();
  scroll->ScrollToTop();
  scroll->Update();
  EXPECT_TRUE(scene->FindPath("Canvas/More")->activeSelf());
}
