/*
 * Loads the effects named in _useParticles as templates and plays each request on a new child
 * object. PlayParticle records the instance in _checkParticleList, and UpdateTask destroys it once
 * its effect has stopped. Initialize must run before PlayParticle, and UpdateTask has to be called
 * repeatedly or finished objects pile up.
 */
#include "core/ParticleManager.h"

#include "engine/render/Resources.h"
#include "engine/scene/FieldSet.h"

void ParticleManager::DeclareFields(eng::FieldSet& f) { f.Add("_useParticles", _useParticles); }

void ParticleManager::Initialize() {
  for (auto& name : _useParticles) {
    ParticleEffectTemplate t;
    if (ParticleEffectTemplate::Load(app().resources(), name, &t)) _particleCaches[name] = t;
  }
}

// The returned pointer is good only until UpdateTask removes the instance; an uncached name gives
// null.
ParticleEffect* ParticleManager::PlayParticle(const std::string& name, eng::Vec2 position, float Scale) {
  auto it = _particleCaches.find(name);
  if (it == _particleCaches.end()) {
    eng::LogWarning("ParticleManager: no particle effect \"" + name + "\"");
    return nullptr;
  }
  eng::GameObject* obj = gameObject().AddChild(name);
  obj->rect().SetAnchoredPosition(position);
  obj->rect().SetRotation(0);
  obj->rect().SetLocalScale({Scale, Scale, Scale});
  auto* effect = obj->AddComponent<ParticleEffect>();
  effect->Play(it->second, app().random()());
  _checkParticleList.push_back(effect);
  return effect;
}

void ParticleManager::UpdateTask() {
  // The index advances only past a playing effect, because erase moves the next entry into slot
  // `i`.
  for (size_t i = 0; i < _checkParticleList.size();) {
    ParticleEffect* e = _checkParticleList[i];
    if (e->IsPlaying()) {
      ++i;
      continue;
    }
    gameObject().scene().Destroy(&e->gameObject());
    _checkParticleList.erase(_checkParticleList.begin() + i);
  }
}
