/*
 * Checks the easing curves as plain functions of a time share t, and the conversion between curves
 * and their names. AllEases feeds the tests that hold for the whole enum, while the others use
 * hand-picked tables of curves and values. The optional arguments that shape the back, elastic and
 * flash curves are tested by comparing results with and without them. Tests share no state, so
 * they can run in any order.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using eng::Ease;
using eng::EvaluateEase;

namespace {

// Casts the numbers from 0 up to kEaseCount, so the enum values must run without gaps from 0. A
// new ease is covered as soon as kEaseCount includes it.
std::vector<Ease> AllEases() {
  std::vector<Ease> eases;
  for (int i = 0; i < eng::kEaseCount; ++i) eases.push_back(static_cast<Ease>(i));
  return eases;
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
  for (Ease ease : AllEases()) {
    SCOPED_TRACE(std::string(eng::EaseName(ease)));
    // The comparison is exact on purpose. The usual InExpo formula, 2^(10(t-1)), gives about 0.001
    // at t = 0, so the end points cannot be left to the curve alone.
    EXPECT_EQ(EvaluateEase(ease, 0), 0.f);
    EXPECT_EQ(EvaluateEase(ease, 1), 1.f);
    // Times outside 0 to 1 are held to the nearest end instead of running the curve further.
    EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.f);
    EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.f);
  }
}

// The end points are exact by construction; just inside them the curve itself must
// already be there, or the value would jump on the first or last frame.
TEST(Ease, EveryCurveMeetsItsEndPointsWithoutAJump) {
  for (Ease ease : AllEases()) {
    SCOPED_TRACE(std::string(eng::EaseName(ease)));
    // The tolerance leaves room for curves that only come close to their ends: 2^-10 is about
    // 0.001 for InExpo, and InCirc is still about 0.0014 short of 1 at this distance.
    EXPECT_NEAR(EvaluateEase(ease, 1e-6f), 0.f, 0.01f);
    EXPECT_NEAR(EvaluateEase(ease, 1 - 1e-6f), 1.f, 0.01f);
  }
}

TEST(Ease, KnownCurvesGiveTheirTextbookValues) {
  struct Case { Ease ease; float t; float expected; };
  // Worked examples: InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and at 0.75 it is 1 - 2 * 0.25^2 =
  // 0.875. InBack at 0.5 with overshoot 1.70158 is 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975,
  // so values below 0 are legal.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::InSine, 0.5f, 0.29289322f},
      {Ease::OutSine, 0.5f, 0.70710678f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::InCirc, 0.5f, 0.13397460f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InBack, 0.5f, -0.08769750f},
      {Ease::OutBack, 0.5f, 1.08769750f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(eng::EaseName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(Ease, OutCurvesMirrorTheirInCurves) {
  const std::pair<Ease, Ease> pairs[] = {
      {Ease::InSine, Ease::OutSine},   {Ease::InQuad, Ease::OutQuad},
      {Ease::InCubic, Ease::OutCubic}, {Ease::InQuart, Ease::OutQuart},
      {Ease::InQuint, Ease::OutQuint}, {Ease::InExpo, Ease::OutExpo},
      {Ease::InCirc, Ease::OutCirc},   {Ease::InBack, Ease::OutBack},
      {Ease::InBounce, Ease::OutBounce},
  };
  for (auto [in, out] : pairs) {
    SCOPED_TRACE(std::string(eng::EaseName(out)));
    for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
      // An out curve is its in curve turned by half a turn: OutQuad at 0.3 is 1 - 0.7^2 = 0.51.
      EXPECT_NEAR(EvaluateEase(out, t), 1 - EvaluateEase(in, 1 - t), 1e-5f) << "t=" << t;
    }
  }
}

TEST(Ease, InOutCurvesPassTheMiddleAtOneHalf) {
  const Ease eases[] = {Ease::InOutSine,  Ease::InOutQuad,    Ease::InOutCubic,
                        Ease::InOutQuart, Ease::InOutQuint,   Ease::InOutExpo,
                        Ease::InOutCirc,  Ease::InOutElastic, Ease::InOutBack,
                        Ease::InOutBounce};
  for (Ease ease : eases) {
    SCOPED_TRACE(std::string(eng::EaseName(ease)));
    EXPECT_NEAR(EvaluateEase(ease, 0.5f), 0.5f, 1e-5f);
    if (ease == Ease::InOutElastic) continue;  // its swing is not point-symmetric
    // Times below one half are enough, because the formula also evaluates the mirrored time: 0.1
    // is checked against 0.9.
    for (float t : {0.1f, 0.2f, 0.4f}) {
      EXPECT_NEAR(EvaluateEase(ease, t), 1 - EvaluateEase(ease, 1 - t), 1e-4f) << "t=" << t;
    }
  }
}

TEST(Ease, BackOvershootIsItsParameter) {
  // With no overshoot the back curve is the cubic one; more overshoot goes further past 1.
  EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.4f, 0), EvaluateEase(Ease::OutCubic, 0.4f), 1e-5f);
  // At 0.6 an overshoot of 3 gives 1 - 4 * 0.064 + 3 * 0.16 = 1.224, against about 1.099 for
  // 1.70158.
  EXPECT_GT(EvaluateEase(Ease::OutBack, 0.6f, 3), EvaluateEase(Ease::OutBack, 0.6f));
}

TEST(Ease, ElasticAmplitudeAndPeriodShapeTheSwing) {
  float usual = EvaluateEase(Ease::OutElastic, 0.1f);
  EXPECT_GT(usual, 1.f);  // the first swing overshoots
  EXPECT_NE(EvaluateEase(Ease::OutElastic, 0.1f, 3), usual);
  // The period comes after the amplitude in the argument list, so an amplitude has to be passed
  // along with it.
  EXPECT_NE(EvaluateEase(Ease::OutElastic, 0.1f, 1.70158f, 0.6f), usual);
}

TEST(Ease, FlashBlinksTheGivenNumberOfTimesAndEndsUp) {
  // Two blinks: up, down, up, down, up over five equal stretches.
  const float peaks[] = {0.2f, 0.6f};
  const float dips[] = {0.4f, 0.8f};
  for (float t : peaks) EXPECT_NEAR(EvaluateEase(Ease::Flash, t, 2), 1.f, 1e-5f) << t;
  for (float t : dips) EXPECT_NEAR(EvaluateEase(Ease::Flash, t, 2), 0.f, 1e-5f) << t;
  // Halfway up the first stretch, which runs from 0 to 0.2.
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.1f, 2), 0.5f, 1e-5f);
  // Three blinks: seven stretches.
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 2.f / 7, 3), 0.f, 1e-5f);
  // Odd stretches rise and even ones fall, so the end of the fifth is a peak and the end of the
  // second is a dip.
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 5.f / 7, 3), 1.f, 1e-5f);
  // No blink at all is a straight line.
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.3f, 0), 0.3f, 1e-5f);
}

TEST(Ease, FlashPeriodFadesTheDips) {
  // With a period of 1 a dip falls only to the value of t itself: 0.4 at the first and 0.8 at the
  // second, where the plain flash goes down to 0.
  float early = EvaluateEase(Ease::Flash, 0.4f, 2, 1);
  float late = EvaluateEase(Ease::Flash, 0.8f, 2, 1);
  EXPECT_NEAR(early, 0.4f, 1e-5f);
  EXPECT_NEAR(late, 0.8f, 1e-5f);
}

TEST(Ease, InAndOutFlashPaceTheBlinks) {
  // The first peak (Flash at t = 0.2 for two blinks) comes later with In, sooner with Out.
  EXPECT_NEAR(EvaluateEase(Ease::InFlash, std::sqrt(0.2f), 2), 1.f, 1e-4f);
  // In squares the time, so sqrt(0.2), about 0.447, lands on 0.2. Out uses 1 - (1 - t)^2, so 1 -
  // sqrt(0.8), about 0.106, lands there too.
  EXPECT_NEAR(EvaluateEase(Ease::OutFlash, 1 - std::sqrt(0.8f), 2), 1.f, 1e-4f);
}

TEST(Ease, EveryNameParsesBackToItsEase) {
  for (Ease ease : AllEases()) {
    Ease parsed = Ease::Linear;
    ASSERT_TRUE(eng::ParseEase(eng::EaseName(ease), &parsed)) << eng::EaseName(ease);
    EXPECT_EQ(parsed, ease);
  }
}

TEST(Ease, NamesParseWhateverTheirCase) {
  Ease parsed = Ease::Linear;
  EXPECT_TRUE(eng::ParseEase("outquad", &parsed));
  EXPECT_EQ(parsed, Ease::OutQuad);
  EXPECT_TRUE(eng::ParseEase("INOUTFLASH", &parsed));
  EXPECT_EQ(parsed, Ease::InOutFlash);
}

TEST(Ease, UnknownNamesAreRejectedAndLeaveTheOutputAlone) {
  // A family name without In or Out is not enough, and spaces are not trimmed.
  for (const char* name : {"", "OutQuadd", "Out Quad", "Quad", "Elastic", "OutQuad "}) {
    // Starts from a value that none of the names spell, so a write to the output would show.
    Ease parsed = Ease::InBounce;
    EXPECT_FALSE(eng::ParseEase(name, &parsed)) << "'" << name << "'";
    EXPECT_EQ(parsed, Ease::InBounce);
  }
}

}  // namespace
