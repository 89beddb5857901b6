// The ADG view of the normal rectangle placement (network 3 of the draw): set up
// hidden at the bottom centre, paused after each ad it receives, shown on request,
// hidden and reloaded through GameManager::HideRectangle. A failed receive or a
// missing connection loads again 10 s later. The SDK's callbacks arrive by name on
// the object named "AdgRectangleManager".
#pragma once
#include <string>

#include "ads/AliveToken.h"
#include "core/Singleton.h"
#include "engine/sdk/IBannerViewAds.h"

class AdgRectangleManager : public Singleton<AdgRectangleManager> {
 public:
  static constexpr float kRetryDelay = 10.0f;

  void DeclareFields(eng::FieldSet& f) override;
  void Awake() override;
  void OnDestroy() override;

  void SetupADG();
  // Every screen passes 0. Initialises the view first if no ad has come yet.
  void ShowADGRectangle(int type);
  void HideADGRectangle();
  // Resumes the view and loads a new ad.
  void LoadADGRectangle();

  // The ADG SDK's callbacks.
  void ADGReceiveAd(const std::string& msg);
  void ADGFailedToReceiveAd(const std::string& msg);
  void ADGExceedErrorLimit(const std::string& msg);
  void ADGNeedConnection(const std::string& msg);

  std::string iOSAdgUnitId;
  std::string AndroidAdgUnitId;
  bool isEnableTest = false;  // scene-set
  static inline bool adg_init_flag = false;

  bool IsShowing() const;  // tests, debug

 private:
  bool HasView(const char* call) const;

  eng::AdViewId _view = 0;
  AliveToken _alive;
};
