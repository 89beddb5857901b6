// A manager that is one ad unit of a placement: the singleton slot of T over the
// unit's body (AdmobRectangle, AdmobTrapRectangle, AdgRectangle,
// PangleExpressBanner). At wake-up the body takes its ids from the settings; when
// the object goes, the body lets its view go.
#pragma once
#include <utility>

#include "core/Singleton.h"

template <class T, class Body>
class AdUnitManager : public Singleton<T>, public Body {
 public:
  void Awake() override {
    if (this->RegisterInstance()) this->TakeIdsFromSettings();
  }
  void OnDestroy() override {
    this->ReleaseView();
    this->ReleaseInstance();
  }

 protected:
  template <class... Args>
  explicit AdUnitManager(Args&&... args) : Body(std::forward<Args>(args)...) {}
};
