// Plays cached particle effects and removes each instance once it stops.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "effects/ParticleEffect.h"
#include "engine/core/Math.h"

class ParticleManager : public Singleton<ParticleManager> {
 public:
  void DeclareFields(eng::FieldSet& f) override;  // "_useParticles"
  void Initialize();
  // Starts an instance of `name` at `position` (canvas units, relative to this
  // manager's object) with a uniform scale.
  ParticleEffect* PlayParticle(const std::string& name, eng::Vec2 position, float Scale);
  void UpdateTask();
  size_t PlayingCount() const { return _checkParticleList.size(); }

 private:
  std::vector<std::string> _useParticles;
  std::map<std::string, ParticleEffectTemplate> _particleCaches;
  std::vector<ParticleEffect*> _checkParticleList;
};
