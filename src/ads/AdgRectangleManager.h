// The ADG view of the normal rectangle placement (network 3 of the draw): set up
// hidden at the bottom centre, in test mode when the scene asks (isEnableTest). The
// SDK's callbacks arrive by name on the object named "AdgRectangleManager".
#pragma once
#include "ads/AdUnitManager.h"
#include "ads/AdgRectangle.h"

class AdgRectangleManager : public AdUnitManager<AdgRectangleManager, AdgRectangle> {
 public:
  AdgRectangleManager();
  void DeclareFields(eng::FieldSet& f) override;

  // Every screen passes 0. Initialises the view first if no ad has come yet.
  void ShowADGRectangle(int type);

  bool isEnableTest = false;  // scene-set
  static inline bool adg_init_flag = false;

 protected:
  bool TestMode() const override { return isEnableTest; }
};
