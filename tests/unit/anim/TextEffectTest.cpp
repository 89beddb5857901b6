/*
 * Compares the alpha of a blinking text with a formula worked out here from the same ease and fade
 * time. One test samples it at several moments, one hides the text and shows it again, and one
 * leaves the Text out.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "anim/TextEffect.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Text.h"
#include "tests/unit/anim/AnimTestScene.h"

using animtest::AnimScene;

namespace {

const char* kBlinkingText =
    R"({"name":"loading","components":[{"type":"Text","text":"…","color":[1,1,1,0.8]},{"type":"TextEffect"}]})";

// Where the blink is `seconds` after its first frame: from 0.8 down to 0, then again.
float ExpectedAlpha(float seconds) {
  // fmod drops the whole fades already done, so each fade starts again at 0.8; half way through,
  // the ease gives 0.5 and the alpha is 0.4.
  float cycle = std::fmod(seconds, TextEffect::kFadeSeconds) / TextEffect::kFadeSeconds;
  return 0.8f * (1 - eng::EvaluateEase(eng::Ease::InOutCubic, cycle));
}

}  // namespace

TEST(TextEffect, FadesTheTextFromItsAlphaToNothingAndStartsAgainFromThatAlpha) {
  AnimScene s(kBlinkingText);
  auto* text = s.Get<eng::Text>("loading");
  EXPECT_FLOAT_EQ(text->alpha(), 0.8f);
  float elapsed = 0;
  for (float at : {0.3f, 0.75f, 1.45f, 1.6f, 2.25f, 3.2f, 4.4f}) {
    // The times count from the start, but Advance takes a step, so it gets the difference.
    s.Advance(at - elapsed);
    elapsed = at;
    EXPECT_NEAR(text->alpha(), ExpectedAlpha(at), 0.02f) << "at " << at << " s";
  }
}

TEST(TextEffect, RestsWhileHiddenAndBlinksOnWhenShownAgain) {
  AnimScene s(kBlinkingText);
  auto* text = s.Get<eng::Text>("loading");
  auto* effect = s.Get<TextEffect>("loading");
  s.Advance(0.5f);
  EXPECT_TRUE(effect->IsBlinking());

  s.Find("loading")->SetActive(false);
  float hiddenAlpha = text->alpha();
  EXPECT_FALSE(s.AnythingTweens()) << "a hidden text costs nothing";
  s.Advance(1.0f);
  EXPECT_FLOAT_EQ(text->alpha(), hiddenAlpha);

  s.Find("loading")->SetActive(true);
  s.Advance(0.25f);
  // 0.5 s before hiding plus 0.25 s after; the hidden second does not count.
  EXPECT_NEAR(text->alpha(), ExpectedAlpha(0.75f), 0.02f) << "the blink goes on where it rested";
}

TEST(TextEffect, ATextEffectWithoutATextDoesNothing) {
  AnimScene s(R"({"name":"plain","components":[{"type":"Image"},{"type":"TextEffect"}]})");
  s.Advance(0.5f);
  EXPECT_FALSE(s.Get<TextEffect>("plain")->IsBlinking());
  EXPECT_TRUE(s.log.Has("TextEffect")) << s.log.All();
}
