// The miss screen of the case families with flow screens of their own: the case
// miss screen, except that it leaves the ad frame and the class points alone,
// shows ADG for networks 3 and 4 alike and always leads to the family's retry screen.
#pragma once
#include <cstdint>
#include <string>

#include "modes/case/MissLayer.h"

class FamilyMissLayer : public MissLayer {
 public:
  void DeclareFields(eng::FieldSet& f) override;  // "_trapBg", "_AD"
  void Create() override;
  void Initialize() override;
  void OnPointerClickBtnNext() override;

 protected:
  virtual std::string FamilyRetryLayer() const = 0;
  // The network drawn for the rectangle on entry (-1: none).
  virtual void OnRectangleDrawn(int32_t network) {}
  bool ShowsAdFrameOnEntry() const override { return false; }
  AdPlacement::Network4 RectangleNetwork4() const override { return AdPlacement::Network4::Adg; }
};
