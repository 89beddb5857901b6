/*
 * Drives one linear, there-and-back scale pulse through play, disable and re-enable, reading the
 * RectTransform after each step. The checks share one timeline, so each expected scale depends on
 * the time advanced before it.
 */
#include <gtest/gtest.h>

#include "anim/IconAnimation.h"
#include "tests/unit/anim/AnimTestScene.h"

using animtest::AnimScene;

namespace {

void ExpectScale(eng::Vec3 actual, eng::Vec3 expected, const std::string& when) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << when;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << when;
  EXPECT_NEAR(actual.z, expected.z, 0.01f) << when;
}

}  // namespace

TEST(IconAnimation, PulsesFromTheSceneScaleAndAReEnableStartsFromItAgain) {
  AnimScene s(R"({"name":"icon","rect":{"scale":[2,2,1]},"components":[{"type":"IconAnimation",
                  "EaseType":"Linear","_loopType":"Yoyo","_addScale":0.5,"_motionTime":1}]})");
  eng::RectTransform& rect = s.Find("icon")->rect();
  s.Advance(0.5f);
  ExpectScale(rect.localScale(), {2.25f, 2.25f, 1}, "half way up");
  // 1.25 s have passed in all, 0.25 s into the way back: 2.5 - 0.25 * 0.5 = 2.375.
  s.Advance(0.75f);
  ExpectScale(rect.localScale(), {2.375f, 2.375f, 1}, "on the way back down");

  s.Find("icon")->SetActive(false);
  s.Advance(0.5f);
  ExpectScale(rect.localScale(), {2.375f, 2.375f, 1}, "a disabled icon stays where its pulse was");
  EXPECT_FALSE(s.AnythingTweens());

  s.Find("icon")->SetActive(true);
  ExpectScale(rect.localScale(), {2, 2, 1}, "re-enabled");
  // Had the pulse taken the scale left at disable as its base, this peak would be 2.875.
  s.Advance(1.0f);
  ExpectScale(rect.localScale(), {2.5f, 2.5f, 1}, "the peak is the remembered scale plus the increment");
}
