// The ADG view of the trap placement (network 3 of the trap draw): a second ADG
// view, independent of the normal one, set up centred and hidden, shown centred
// (type 1) or at the bottom (type 0). The SDK's callbacks arrive by name on the
// object named "AdgTrapRectangleManager".
#pragma once
#include <memory>
#include <string>

#include "ads/AliveToken.h"
#include "core/Singleton.h"

class AdgTrapRectangleManager : public Singleton<AdgTrapRectangleManager> {
 public:
  static constexpr float kRetryDelay = 10.0f;

  AdgTrapRectangleManager();
  ~AdgTrapRectangleManager() override;
  void Awake() override;
  void OnDestroy() override;

  void SetupADG();
  // type 0: centre bottom; any other: the middle of the screen. Every caller passes 1.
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
  static inline bool adg_init_flag = false;

  bool IsShowing() const;  // tests, debug

 private:
  struct View;
  std::unique_ptr<View> _view;
  AliveToken _alive;
};
