/*
 * Turns a JSON description into a burst of image sparks and animates them by frame time. Load
 * fetches the text and Parse checks it into a template; Play copies that template and creates one
 * child per spark, and Update then moves, scales and tints the sparks until their lifetimes run
 * out. The template copy is kept because Update reads gravity, drag, scales and colours from it on
 * every frame.
 */
#include "effects/ParticleEffect.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/render/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace {
using json = nlohmann::json;

// As in the other readers, a missing key counts as success and leaves *out at its default; only a
// key that is present but malformed fails.
bool ReadRange(const json& j, const char* key, eng::Vec2* out) {
  if (!j.contains(key)) return true;
  const json& v = j[key];
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  *out = {v[0].get<float>(), v[1].get<float>()};
  return true;
}

bool ReadNumber(const json& j, const char* key, float* out) {
  if (!j.contains(key)) return true;
  if (!j[key].is_number()) return false;
  *out = j[key].get<float>();
  return true;
}

bool ReadColor(const json& j, const char* key, eng::Color* out) {
  if (!j.contains(key)) return true;
  return j[key].is_string() && eng::Color::FromHex(j[key].get<std::string>().c_str(), out);
}
}  // namespace

bool ParticleEffectTemplate::Parse(const std::string& text, ParticleEffectTemplate* out, std::string* error) {
  json j = eng::ParseOutsideJson(text);
  if (!j.is_object()) {
    *error = "not a JSON object";
    return false;
  }
  // Filled as a local copy, so a failure in any field leaves the caller's template untouched.
  ParticleEffectTemplate t;
  float count = float(t.count);
  bool ok = ReadNumber(j, "size", &t.size) && ReadNumber(j, "count", &count) && ReadRange(j, "lifetime", &t.lifetime) &&
            ReadRange(j, "speed", &t.speed) && ReadRange(j, "angle", &t.angle) && ReadRange(j, "spin", &t.spin) &&
            ReadNumber(j, "gravity", &t.gravity) && ReadNumber(j, "drag", &t.drag) &&
            ReadNumber(j, "startScale", &t.startScale) && ReadNumber(j, "endScale", &t.endScale) &&
            ReadColor(j, "startColor", &t.startColor) && ReadColor(j, "endColor", &t.endColor);
  if (j.contains("sprite")) {
    ok = ok && j["sprite"].is_string();
    if (ok) t.sprite = j["sprite"].get<std::string>();
  }
  // The range is checked while count is still a float, since converting an oversized float to int
  // is undefined. The later cast drops the fraction, so 24.9 gives 24 sparks.
  if (!ok || count < 0 || count > 1000) {
    *error = "a field has the wrong type or range";
    return false;
  }
  t.count = int(count);
  *out = t;
  return true;
}

bool ParticleEffectTemplate::Load(eng::Resources& resources, const std::string& name, ParticleEffectTemplate* out) {
  auto text = resources.ReadText("particles/" + name + ".json");
  if (!text) {
    eng::LogWarning("particle effect not found: particles/" + name + ".json");
    return false;
  }
  std::string error;
  if (!Parse(*text, out, &error)) {
    eng::LogWarning("particle effect particles/" + name + ".json: " + error);
    return false;
  }
  return true;
}

void ParticleEffect::Play(const ParticleEffectTemplate& t, uint32_t seed) {
  _t = t;
  std::mt19937 rng(seed);
  // Values are drawn in a fixed order for each spark (angle, speed, lifetime, spin), so the same
  // seed and template repeat the same burst. Reordering the draws changes what a seed produces.
  auto pick = [&rng](eng::Vec2 range) { return std::uniform_real_distribution<float>(range.x, range.y)(rng); };
  for (int i = 0; i < t.count; ++i) {
    eng::GameObject* obj = gameObject().AddChild("spark");
    obj->rect().SetSizeDelta({t.size, t.size});
    auto* image = obj->AddComponent<eng::Image>();
    image->SetSprite(t.sprite);
    image->SetRaycastTarget(false);
    image->SetColor(t.startColor);
    // Degrees become radians, with 0 pointing along +x and 90 along +y: angle 90 at speed 200
    // gives a velocity of about (0, 200).
    float a = pick(t.angle) * 3.14159265f / 180.0f, s = pick(t.speed);
    _sparks.push_back({image, {0, 0}, {std::cos(a) * s, std::sin(a) * s}, 0, pick(t.lifetime), 0, pick(t.spin)});
  }
  _playing = !_sparks.empty();
}

void ParticleEffect::Update() {
  if (!_playing) return;
  float dt = app().clock().deltaTime();
  bool anyAlive = false;
  for (auto& s : _sparks) {
    // Expired sparks stay in the list but are skipped, which also keeps the division by lifetime
    // below away from zero.
    if (s.age >= s.lifetime) continue;
    s.age += dt;
    // Clamped because the last step usually overshoots: age 1.05 of lifetime 1 still gives k = 1,
    // the exact end scale and colour.
    float k = std::min(1.0f, s.age / s.lifetime);
    s.velocity.y += _t.gravity * dt;
    // The factor stops at 0 so that strong drag halts a spark instead of reversing it: drag 30
    // with dt 0.05 would otherwise give -0.5.
    s.velocity = s.velocity * std::max(0.0f, 1.0f - _t.drag * dt);
    s.position = s.position + s.velocity * dt;
    s.rotation += s.spin * dt;
    auto& rt = s.image->rectTransform();
    rt.SetAnchoredPosition(s.position);
    rt.SetRotation(s.rotation);
    float scale = eng::Lerp(_t.startScale, _t.endScale, k);
    rt.SetLocalScale({scale, scale, 1});
    s.image->SetColor(_t.startColor + (_t.endColor - _t.startColor) * k);
    if (s.age < s.lifetime) anyAlive = true;
    else s.image->gameObject().SetActive(false);
  }
  _playing = anyAlive;
}
