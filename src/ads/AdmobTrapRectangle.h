// The body shared by the three AdMob trap managers (TrapRectangleManager, 2nd, 3rd):
// an AdmobRectangle whose view sits in the middle of the screen, with the trap's own
// log lines. Only the first unit takes the published test ids under the debug switch
// and sets itself up again 30 s after a failed load; the second and third stay
// empty for the run.
#pragma once
#include <functional>

#include "ads/AdmobRectangle.h"

class AdmobTrapRectangle : public AdmobRectangle {
 public:
  // Shows the view, only once it has loaded.
  void ShowRectangle() override;
  // Shows the view without asking whether it has loaded.
  void ShowTrap();
  // After `wait` seconds runs `action`.
  void WaitTrapRectangle(float wait, std::function<void()> action);

 protected:
  AdmobTrapRectangle(eng::Component& self, Unit unit);
};
