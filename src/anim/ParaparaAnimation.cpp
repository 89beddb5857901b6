#include "anim/ParaparaAnimation.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"

void ParaparaAnimation::DeclareFields(eng::FieldSet& f) {
  f.Add("spriteImage", spriteImage);
  f.Add("spriteTextures", spriteTextures);
  f.Add("animationFrameSeconds", animationFrameSeconds);
  f.Add("loop", loop);
}

void ParaparaAnimation::Awake() {
  eng::GameObject* target = spriteImage ? spriteImage.get() : &gameObject();
  _image = target->GetComponent<eng::Image>();
  if (!_image) eng::LogWarning("ParaparaAnimation: 対象のUIが見つかりません.:" + target->Path());
}

void ParaparaAnimation::Update() {
  if (_pass == 0) StartPass();
}

void ParaparaAnimation::OnDisable() {
  if (_pass != 0) app().scheduler().Cancel(_pass);
  _pass = 0;
}

// An empty list ends the pass at once, loop or not.
void ParaparaAnimation::StartPass() {
  if (spriteTextures.empty()) return;
  Show(0);
  ScheduleNext();
}

void ParaparaAnimation::ShowNext() {
  _pass = 0;
  size_t next = _index + 1;
  if (next >= spriteTextures.size()) {
    if (!loop || spriteTextures.empty()) return;
    next = 0;
  }
  Show(next);
  ScheduleNext();
}

void ParaparaAnimation::Show(size_t index) {
  _index = index;
  if (_image) _image->SetSprite(spriteTextures[index]);
}

// A picture stays at least one frame: a zero wait would make the delayed calls
// chase each other within one frame for ever.
void ParaparaAnimation::ScheduleNext() {
  float wait = std::max(animationFrameSeconds, eng::Clock::kFixedStep);
  _pass = app().Invoke(&gameObject(), wait, [this] { ShowNext(); });
}
