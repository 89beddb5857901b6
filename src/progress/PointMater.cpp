/*
 * Turns the needle to the angle for the given points and shows the class name ClassManager holds
 * at that moment, so a new class must be set there before the call.
 */
#include "progress/PointMater.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "progress/ClassManager.h"

float PointMater::NeedleAngle(int point) {
  int p = std::min(point, maxPoint);
  // 45 points give 90 - 180 * 45 / 180 = 45 degrees.
  return 90.0f - 180.0f * float(p) / float(maxPoint);
}

void PointMater::SetParamater(int point) {
  // The children are looked up on the first call only; one missing then stays null and its part is
  // skipped from then on.
  if (!_init) {
    _init = true;
    if (auto* o = gameObject().Find("mater/hands")) _materHands = o->GetComponent<eng::Image>();
    if (auto* o = gameObject().Find("mater/classname")) _className = o->GetComponent<eng::Text>();
    eng::Log("start mater");
  }
  int p = std::min(point, maxPoint);
  float angle = NeedleAngle(point);
  std::ostringstream line;
  line << "angle : " << angle << ", point : " << p << ", maxPoint : " << maxPoint << ", 倍率 : " << (-180.0f / maxPoint);
  eng::Log(line.str());
  if (_materHands) eng::DORotateZ(_materHands->gameObject(), angle, 0.5f);
  if (_className && ClassManager::Exists()) _className->SetText(ClassManager::Instance()->NowClass);
}
