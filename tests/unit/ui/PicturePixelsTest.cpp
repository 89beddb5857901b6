#include "engine/ui/PicturePixels.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "tests/support/UiTestScene.h"

namespace {
// A 750 x 800 picture drawn over the whole of a rect with its pivot in the middle.
constexpr eng::Vec2 kNative{750, 800};
void ExpectNear(eng::Vec2 a, eng::Vec2 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3) << what;
}
}  // namespace

TEST(PicturePixels, ElementPointsBecomePicturePixelsWithYCountedFromTheTop) {
  struct Case {
    const char* what;
    eng::Rect drawn;
    eng::Vec2 local, pixel;
  } table[] = {
      {"full size: the centre", {-375, -400, 750, 800}, {0, 0}, {375, 400}},
      {"full size: the top-left corner", {-375, -400, 750, 800}, {-375, 400}, {0, 0}},
      {"full size: the bottom-right corner", {-375, -400, 750, 800}, {375, -400}, {750, 800}},
      {"half size: 10 units from the bottom-left corner are 20 pixels", {-187.5f, -200, 375, 400},
       {-177.5f, -190}, {20, 780}},
      {"half size: near the bottom edge y is close to 800", {-187.5f, -200, 375, 400}, {0, -199.5f}, {375, 799}},
      {"fitted with bars above and below (preserveAspect)", {-300, -320, 600, 640}, {-300, 320}, {0, 0}},
      {"stretched wider than tall", {-375, -200, 750, 400}, {0, 100}, {375, 200}},
  };
  for (auto& t : table) {
    ExpectNear(eng::PicturePixels::LocalToPixel(t.local, t.drawn, kNative), t.pixel, t.what);
    ExpectNear(eng::PicturePixels::PixelToLocal(t.pixel, t.drawn, kNative), t.local, t.what);
  }
}

TEST(PicturePixels, APixelRegionBecomesTheRectItCoversOnTheElement) {
  // The region 275..475 across and 350..450 down of a full-size picture.
  eng::Rect local = eng::PicturePixels::PixelRectToLocal({275, 350, 200, 100}, {-375, -400, 750, 800}, kNative);
  EXPECT_FLOAT_EQ(local.x, -100);
  EXPECT_FLOAT_EQ(local.y, -50);
  EXPECT_FLOAT_EQ(local.w, 200);
  EXPECT_FLOAT_EQ(local.h, 100);
  // On a picture shown at half size the same region covers half as many units.
  local = eng::PicturePixels::PixelRectToLocal({0, 0, 100, 100}, {-187.5f, -200, 375, 400}, kNative);
  EXPECT_FLOAT_EQ(local.x, -187.5f);
  EXPECT_FLOAT_EQ(local.y, 150);
  EXPECT_FLOAT_EQ(local.w, 50);
  EXPECT_FLOAT_EQ(local.h, 50);
}

TEST(PicturePixels, ARegionsFourEdgesSurviveTheTripToTheScreenAndBack) {
  // A picture fitted into an element that is moved and scaled, on a canvas that a
  // window of another size scales and letterboxes: the script puts a tap on a picture
  // pixel, the game reads the tap back as a picture pixel.
  auto scene = LoadUiScene(R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
      {"name":"Stage","rect":{"pos":[0,85],"size":[700,746.67],"scale":[1.3,1.3]}}]}]})");
  eng::Canvas* canvas = eng::Input::FindCanvas(*scene);
  eng::RectTransform& stage = scene->FindPath("Canvas/Stage")->rect();
  const eng::Rect drawn = stage.LocalRect();
  const eng::Vec2 native{1050, 1120};
  const eng::Rect region{213, 307, 251, 179};  // what AnswerRect judges, edges included
  const float left = region.x, right = region.x + region.w, top = region.y, bottom = region.y + region.h;
  const float midX = left + region.w / 2, midY = top + region.h / 2;
  for (eng::Vec2 window : {eng::Vec2{750, 1334}, eng::Vec2{540, 960}, eng::Vec2{1366, 768}, eng::Vec2{411, 731}}) {
    canvas->SetScreenSize(window);
    for (eng::Vec2 pixel : {eng::Vec2{left, midY}, eng::Vec2{right, midY}, eng::Vec2{midX, top}, eng::Vec2{midX, bottom},
                            eng::Vec2{left, top}, eng::Vec2{right, bottom}}) {
      eng::Vec2 canvasPoint = stage.LocalToCanvas().Apply(eng::PicturePixels::PixelToLocal(pixel, drawn, native));
      eng::Vec2 screen = canvas->CanvasToScreen(canvasPoint);
      eng::Vec2 back = eng::PicturePixels::LocalToPixel(stage.CanvasToLocal(canvas->ScreenToCanvas(screen)), drawn, native);
      EXPECT_EQ(back, pixel) << "window " << window.x << "x" << window.y << ", pixel " << pixel.x << "," << pixel.y;
      EXPECT_TRUE(region.Contains(back));
    }
  }
}
