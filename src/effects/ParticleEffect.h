// A burst of sparks described by a packaged file (particles/<name>.json); every
// spark is an Image child moved each frame. The effect stops when the last
// spark has lived out its lifetime.
#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng { class Resources; class Image; }

struct ParticleEffectTemplate {
  std::string sprite = "particles/spark";
  float size = 32;
  int count = 24;
  eng::Vec2 lifetime{1, 1.5f}, speed{200, 400}, angle{0, 360}, spin{0, 0};
  float gravity = 0, drag = 0, startScale = 1, endScale = 1;
  eng::Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
  // Reads particles/<name>.json; false (with a log line) when missing or malformed.
  static bool Load(eng::Resources& resources, const std::string& name, ParticleEffectTemplate* out);
  static bool Parse(const std::string& text, ParticleEffectTemplate* out, std::string* error);
};

class ParticleEffect : public eng::Component {
 public:
  void Play(const ParticleEffectTemplate& t, uint32_t seed);
  void Update() override;
  bool IsPlaying() const { return _playing; }

 private:
  struct Spark {
    eng::Image* image;
    eng::Vec2 position, velocity;
    float age = 0, lifetime = 1, rotation = 0, spin = 0;
  };
  ParticleEffectTemplate _t;
  std::vector<Spark> _sparks;
  bool _playing = false;
};
