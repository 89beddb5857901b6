/*
 * Turns a tween's progress into the fraction of the way its value has moved, and converts eases to
 * and from their names. EvaluateEase answers for both ends itself, so Evaluate and the curve
 * formulas it picks from only get a t strictly between 0 and 1. Names and enum values are tied by
 * position alone.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float PowIn(float t, int n) { return std::pow(t, static_cast<float>(n)); }
float PowOut(float t, int n) { return 1 - std::pow(1 - t, static_cast<float>(n)); }
float PowInOut(float t, int n) {
  float p = static_cast<float>(n);
  // Two mirrored halves that meet at 0.5. For n = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t =
  // 0.75 gives 1 - 0.25 / 2 = 0.875.
  return t < 0.5f ? std::pow(2.f, p - 1) * std::pow(t, p) : 1 - std::pow(-2 * t + 2, p) / 2;
}

float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  // Four parabolas, each shifted to its own lowest point. As n is d squared, neighbours meet at
  // exactly 1: the first ends at n / (d * d) = 1, and the second starts at 0.25 + 0.75 = 1 and
  // dips to 0.75 midway.
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The phase shift that makes an elastic of amplitude `a` start exactly at 0.
float ElasticShift(float* a, float p) {
  // asin(1 / a) has no value for an amplitude below 1, so it is raised to 1, where the shift is a
  // quarter period.
  if (*a < 1) { *a = 1; return p / 4; }
  // With a = 2 and p = 0.3 the shift is 0.025; OutElastic at 0 is then 2 * sin(-pi / 6) + 1 = 0.
  return p / (2 * kPi) * std::asin(1 / *a);
}

float InElastic(float t, float a, float p) {
  if (p <= 0) p = 0.3f;
  float s = ElasticShift(&a, p);
  t -= 1;
  return -(a * std::pow(2.f, 10 * t) * std::sin((t - s) * 2 * kPi / p));
}

float OutElastic(float t, float a, float p) {
  if (p <= 0) p = 0.3f;
  float s = ElasticShift(&a, p);
  return a * std::pow(2.f, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}

float InOutElastic(float t, float a, float p) {
  if (p <= 0) p = 0.45f;
  float s = ElasticShift(&a, p);
  t = 2 * t - 1;
  // At the middle t is 0 and the wave is -1, so both branches below give 0.5 and join without a
  // jump.
  float wave = a * std::sin((t - s) * 2 * kPi / p);
  if (t < 0) return -0.5f * std::pow(2.f, 10 * t) * wave;
  return 0.5f * std::pow(2.f, -10 * t) * wave + 1;
}

float InBack(float t, float s) { return t * t * ((s + 1) * t - s); }
float OutBack(float t, float s) { t -= 1; return t * t * ((s + 1) * t + s) + 1; }
float InOutBack(float t, float s) {
  // Each half is drawn at half height, so a larger overshoot is needed for the same dip: the
  // default 1.70158 becomes about 2.595, which again dips by about 0.1.
  s *= 1.525f;
  t *= 2;
  if (t < 1) return t * t * ((s + 1) * t - s) / 2;
  t -= 2;
  return (t * t * ((s + 1) * t + s) + 2) / 2;
}

// A triangle wave over 2n+1 half-blinks (up, down, ..., up), so it ends at 1.
float Flash(float t, float amount, float fade) {
  long blinks = std::max(0L, std::lround(amount));
  // An odd number of half-blinks ends on a rise. Two blinks make five: t = 0.3 gives phase 1.5,
  // halfway down the second, so the result is 0.5, or 0.65 with a fade of 1.
  float phase = t * static_cast<float>(2 * blinks + 1);
  float segment = std::floor(phase);
  float f = phase - segment;
  float wave = static_cast<long>(segment) % 2 == 0 ? f : 1 - f;
  float depth = fade > 0 ? std::pow(1 - t, fade) : 1.f;
  return 1 - depth * (1 - wave);
}

float Evaluate(Ease ease, float t, float a, float p) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return PowIn(t, 2);
    case Ease::OutQuad: return PowOut(t, 2);
    case Ease::InOutQuad: return PowInOut(t, 2);
    case Ease::InCubic: return PowIn(t, 3);
    case Ease::OutCubic: return PowOut(t, 3);
    case Ease::InOutCubic: return PowInOut(t, 3);
    case Ease::InQuart: return PowIn(t, 4);
    case Ease::OutQuart: return PowOut(t, 4);
    case Ease::InOutQuart: return PowInOut(t, 4);
    case Ease::InQuint: return PowIn(t, 5);
    case Ease::OutQuint: return PowOut(t, 5);
    case Ease::InOutQuint: return PowInOut(t, 5);
    case Ease::InExpo: return std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1) / 2;
    case Ease::InElastic: return InElastic(t, a, p);
    case Ease::OutElastic: return OutElastic(t, a, p);
    case Ease::InOutElastic: return InOutElastic(t, a, p);
    case Ease::InBack: return InBack(t, a);
    case Ease::OutBack: return OutBack(t, a);
    case Ease::InOutBack: return InOutBack(t, a);
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::Flash: return Flash(t, a, p);
    // The warped progress also drives the fade, so dips shrink in step with the blinks.
    case Ease::InFlash: return Flash(PowIn(t, 2), a, p);
    case Ease::OutFlash: return Flash(PowOut(t, 2), a, p);
    case Ease::InOutFlash: return Flash(PowInOut(t, 2), a, p);
  }
  return t;
}

// Must keep the order of the Ease enum, since ParseEase and EaseName use the index as the value. A
// name left out at the end would still compile, as an empty entry.
constexpr std::string_view kNames[kEaseCount] = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
    "Flash", "InFlash", "OutFlash", "InOutFlash",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

float EvaluateEase(Ease ease, float t, float overshootOrAmplitude, float period) {
  // Exact end points whatever the curve's rounding (and NaN counts as the start).
  if (!(t > 0)) return 0;
  // OutExpo, for one, would stop at 1 - 1/1024 here. Values between the ends are not clamped, so
  // callers must accept overshoot.
  if (t >= 1) return 1;
  return Evaluate(ease, t, overshootOrAmplitude, period);
}

bool ParseEase(std::string_view name, Ease* out) {
  for (int i = 0; i < kEaseCount; ++i) {
    if (SameIgnoringCase(name, kNames[i])) {
      *out = static_cast<Ease>(i);
      return true;
    }
  }
  return false;
}

std::string_view EaseName(Ease ease) {
  int i = static_cast<int>(ease);
  return i >= 0 && i < kEaseCount ? kNames[i] : std::string_view("Linear");
}

}  // namespace eng
