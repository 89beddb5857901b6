#include "engine/ui/UIContact.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {

bool UIContact::Touches(const UIContact& other) const {
  if (&other == this || !isActiveAndEnabled() || !other.isActiveAndEnabled()) return false;
  return gameObject().rect().CanvasBounds().Overlaps(other.gameObject().rect().CanvasBounds());
}

void UIContact::Update() {
  std::vector<UIContact*> now;
  for (UIContact* other : gameObject().scene().FindObjectsOfType<UIContact>())
    if (Touches(*other)) now.push_back(other);
  std::vector<UIContact*> left, entered;
  for (UIContact* c : _touching)
    if (std::find(now.begin(), now.end(), c) == now.end()) left.push_back(c);
  for (UIContact* c : now)
    if (std::find(_touching.begin(), _touching.end(), c) == _touching.end()) entered.push_back(c);
  _touching = now;
  for (UIContact* c : left)
    if (onExit) onExit(*c);
  for (UIContact* c : entered)
    if (onEnter) onEnter(*c);
}

void UIContact::OnDisable() {
  // Leaving ends every contact, on both sides (the other side may have seen this
  // one first in this frame, so every contact of the scene is asked).
  auto touching = std::move(_touching);
  _touching.clear();
  for (UIContact* c : touching)
    if (onExit) onExit(*c);
  for (UIContact* other : gameObject().scene().FindObjectsOfType<UIContact>()) {
    auto& theirs = other->_touching;
    if (auto it = std::find(theirs.begin(), theirs.end(), this); it != theirs.end()) {
      theirs.erase(it);
      if (other->onExit) other->onExit(*this);
    }
  }
}

}  // namespace eng
