#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "tests/support/UiTestScene.h"

using namespace eng;

namespace {

void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

}  // namespace

TEST(Canvas, SizesItsObjectToTheReferenceSize) {
  auto scene = LoadUiScene(R"({"objects":[{"name":"Canvas","rect":{"fill":true},"components":[{"type":"Canvas"}]}]})");
  EXPECT_EQ(scene->FindPath("Canvas")->rect().Size(), Vec2(750, 1334));
}

TEST(Canvas, ConvertsBetweenScreenPixelsAndCanvasAtEveryWindowShape) {
  struct Case {
    Vec2 window;
    float scale;
    Rect viewport;  // screen pixels, bottom-left origin
  };
  // Portrait at the reference size and smaller, a slightly wider portrait (bars at
  // the sides), a taller one (bars above and below), landscape and square.
  const Case cases[] = {
      {{750, 1334}, 1.0f, {0, 0, 750, 1334}},
      {{375, 667}, 0.5f, {0, 0, 375, 667}},
      {{540, 960}, 960.0f / 1334, {(540 - 750 * 960.0f / 1334) / 2, 0, 750 * 960.0f / 1334, 960}},
      {{750, 1500}, 1.0f, {0, 83, 750, 1334}},
      {{1334, 750}, 750.0f / 1334, {(1334 - 750 * 750.0f / 1334) / 2, 0, 750 * 750.0f / 1334, 750}},
      {{1000, 1000}, 1000.0f / 1334, {(1000 - 750 * 1000.0f / 1334) / 2, 0, 750 * 1000.0f / 1334, 1000}},
  };
  Canvas canvas;
  for (const Case& c : cases) {
    std::string what = std::to_string(int(c.window.x)) + "x" + std::to_string(int(c.window.y));
    canvas.SetScreenSize(c.window);
    EXPECT_NEAR(canvas.scale(), c.scale, 1e-4f) << what;
    Rect v = canvas.viewport();
    EXPECT_NEAR(v.x, c.viewport.x, 0.01f) << what;
    EXPECT_NEAR(v.y, c.viewport.y, 0.01f) << what;
    EXPECT_NEAR(v.w, c.viewport.w, 0.01f) << what;
    EXPECT_NEAR(v.h, c.viewport.h, 0.01f) << what;
    // The window's centre is the canvas origin; the viewport's corners are the canvas corners.
    ExpectNear(canvas.ScreenToCanvas(c.window * 0.5f), {0, 0}, what + " centre");
    ExpectNear(canvas.ScreenToCanvas({v.x, v.y}), {-375, -667}, what + " bottom-left");
    ExpectNear(canvas.ScreenToCanvas({v.x + v.w, v.y + v.h}), {375, 667}, what + " top-right");
    // A point inside the top bar maps above the canvas, and back again.
    Vec2 p{v.x + v.w * 0.25f, c.window.y};
    ExpectNear(canvas.CanvasToScreen(canvas.ScreenToCanvas(p)), p, what + " round trip");
  }
}

TEST(Canvas, ScriptPointsHaveTheirOriginAtTheTopLeftWithYDown) {
  Canvas canvas;
  canvas.SetScreenSize({540, 960});  // the window does not matter for canvas points
  ExpectNear(canvas.TopLeftToCanvas({0, 0}), {-375, 667}, "top-left");
  ExpectNear(canvas.TopLeftToCanvas({750, 1334}), {375, -667}, "bottom-right");
  ExpectNear(canvas.TopLeftToCanvas({375, 100}), {0, 567}, "near the top");
  ExpectNear(canvas.CanvasToTopLeft(canvas.TopLeftToCanvas({123, 456})), {123, 456}, "round trip");
}

TEST(Canvas, IgnoresAnEmptyWindowSize) {
  Canvas canvas;
  canvas.SetScreenSize({540, 960});
  canvas.SetScreenSize({0, 0});  // minimised
  EXPECT_EQ(canvas.screenSize(), Vec2(540, 960));
}
