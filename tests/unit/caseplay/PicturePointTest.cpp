#include "modes/case/PicturePoint.h"

#include <gtest/gtest.h>

namespace {
// A 750 x 800 picture drawn over the whole of a rect with its pivot in the middle.
constexpr eng::Vec2 kNative{750, 800};
void ExpectNear(eng::Vec2 a, eng::Vec2 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3) << what;
}
}  // namespace

TEST(PicturePoint, ElementPointsBecomePicturePixelsWithYCountedFromTheTop) {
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
    ExpectNear(PicturePoint::LocalToPixel(t.local, t.drawn, kNative), t.pixel, t.what);
    ExpectNear(PicturePoint::PixelToLocal(t.pixel, t.drawn, kNative), t.local, t.what);
  }
}

TEST(PicturePoint, APixelRegionBecomesTheRectItCoversOnTheElement) {
  // The region 275..475 across and 350..450 down of a full-size picture.
  eng::Rect local = PicturePoint::PixelRectToLocal({275, 350, 200, 100}, {-375, -400, 750, 800}, kNative);
  EXPECT_FLOAT_EQ(local.x, -100);
  EXPECT_FLOAT_EQ(local.y, -50);
  EXPECT_FLOAT_EQ(local.w, 200);
  EXPECT_FLOAT_EQ(local.h, 100);
  // On a picture shown at half size the same region covers half as many units.
  local = PicturePoint::PixelRectToLocal({0, 0, 100, 100}, {-187.5f, -200, 375, 400}, kNative);
  EXPECT_FLOAT_EQ(local.x, -187.5f);
  EXPECT_FLOAT_EQ(local.y, 150);
  EXPECT_FLOAT_EQ(local.w, 50);
  EXPECT_FLOAT_EQ(local.h, 50);
}
