// The clear screen of the case families with flow screens of their own: the case
// clear screen, except that it leaves the ad frame and the class points alone and
// shows ADG for every network but 0, 1 and 2 (rectangle and trap). Each family
// says where Next leads.
#pragma once
#include <string>

#include "modes/case/ClearLayer.h"

class FamilyClearLayer : public ClearLayer {
 public:
  void Create() override;
  void Initialize() override;
  void OnPointerClickBtnNext() override;
  // Where Next leads for the selected case (the cushion screen comes first when set).
  std::string NextLayerName() const;

 protected:
  virtual std::string FamilyNextLayer() const = 0;
  bool ShowsAdFrameOnEntry() const override { return false; }
  AdPlacement::Network4 RectangleNetwork4() const override { return AdPlacement::Network4::Adg; }
};
