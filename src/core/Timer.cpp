/*
 * Adds up frame time while IsCount is set, shows it on the slider and reports the limit once. Call
 * Create before Initialize; Initialize leaves counting off, so the caller must set IsCount
 * afterwards.
 */
#include "core/Timer.h"

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldSet.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"

void Timer::DeclareFields(eng::FieldSet& f) { f.Add("_gameTime", _gameTime); }

void Timer::Create() {
  eng::GameObject* o = gameObject().Find("timer");
  _timer = o ? o->GetComponent<eng::Slider>() : nullptr;
  if (!_timer) eng::Log("対象のUIが見つかりません.:timer");
}

void Timer::Initialize() {
  _time = 0;
  _isTimeUp = false;
  IsCount = false;
  if (_timer) _timer->SetValue(0);
}

void Timer::Update() {
  if (!IsCount) return;
  _time += app().clock().deltaTime();
  if (_timer) _timer->SetValue(_time);
  if (_time > _gameTime && !_isTimeUp) {
    // Set before the callback, so a callback that calls Initialize keeps its reset.
    _isTimeUp = true;
    if (TimeUpCallback) TimeUpCallback();
  }
}
