// The detective-class meter on a screen: a needle ("mater/hands") turned by the
// points and the class name ("mater/classname").
#pragma once
#include "engine/scene/Component.h"

namespace eng { class Image; class Text; }

class PointMater : public eng::Component {
 public:
  static constexpr int maxPoint = 180;
  void SetParamater(int point);
  // 90 degrees (left) at 0 points, 0 (up) at 90, -90 (right) at 180 and above.
  static float NeedleAngle(int point);

 private:
  eng::Image* _materHands = nullptr;
  eng::Text* _className = nullptr;
  bool _init = false;
};
