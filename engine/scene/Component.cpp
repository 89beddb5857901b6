/*
 * Reaches the rect, scene and app through the owning object, and turns changes of the enabled flag
 * into paired OnEnable and OnDisable calls.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {

RectTransform& Component::rectTransform() const { return _gameObject->rect(); }

App& Component::app() const { return *_gameObject->scene().app(); }

bool Component::isActiveAndEnabled() const { return _enabled && _gameObject->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  _gameObject->MarkVisualChange();
  if (!_gameObject->scene().live() || !_gameObject->activeInHierarchy()) return;
  // The notified flag changes before the callback runs, so a nested SetEnabled from there sees the
  // new state.
  if (enabled && !_enabledNotified) {
    _enabledNotified = true;
    OnEnable();
  } else if (!enabled && _enabledNotified) {
    _enabledNotified = false;
    OnDisable();
  }
}

}  // namespace eng
