/*
 * Finds the band the points fall into and keeps its name in NowClass, announcing a change through
 * ClassDialog when asked to.
 */
#include "progress/ClassManager.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/scene/FieldSet.h"
#include "progress/ClassDialog.h"

void ClassManager::DeclareFields(eng::FieldSet& f) {
  f.Add("_className", _className);
  f.Add("_classPoint", _classPoint);
}

int ClassManager::ClassIndex(int point) const {
  int k = 3;
  // The last bound only closes the band before it; points at or above it get the fallback 3.
  for (size_t i = 0; i + 1 < _classPoint.size(); ++i)
    if (_classPoint[i] <= point && point < _classPoint[i + 1]) k = int(i);
  return k;
}

void ClassManager::SetClass(bool animation) {
  int k = ClassIndex(GameManager::Instance()->ClassPoint);
  if (k < 0 || size_t(k) >= _className.size()) {
    eng::LogWarning("ClassManager: no class name for band " + std::to_string(k));
    return;
  }
  if (animation && NowClass != _className[size_t(k)]) {
    GameManager::Instance()->HideRectangle();
    auto it = std::find(_className.begin(), _className.end(), NowClass);
    // A name missing from the table counts as band 0. Going from band 2 to band 1 picks background
    // 1, going up picks 0.
    int j = it == _className.end() ? 0 : int(it - _className.begin());
    if (auto* dialog = dynamic_cast<ClassDialog*>(UIManager::Instance()->GetDialog("ClassDialog")))
      dialog->SetImage(k < j ? 1 : 0, k);
    UIManager::Instance()->ShowDialog("ClassDialog");
  }
  NowClass = _className[size_t(k)];
}
