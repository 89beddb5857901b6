/*
 * Copies the current class name into the text beside it, writing only when the name has changed.
 */
#include "modes/case/ClassNameLabel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "progress/ClassManager.h"

void ClassNameLabel::Refresh() {
  if (!ClassManager::Exists()) return;
  const std::string& now = ClassManager::Instance()->NowClass;
  // Without _hasShown, an empty first name would equal the initial _shown and never be written.
  if (_hasShown && now == _shown) return;
  if (auto* text = gameObject().GetComponent<eng::Text>()) text->SetText(now);
  _shown = now;
  _hasShown = true;
}
