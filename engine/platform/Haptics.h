// engine/platform: haptic feedback. There is no motor to drive on the desktop, so an
// impact is only counted (tests and scripts check the count).
#pragma once

namespace eng {

class Haptics {
 public:
  void Impact() { ++_impacts; }
  int ImpactCount() const { return _impacts; }

 private:
  int _impacts = 0;
};

}  // namespace eng
