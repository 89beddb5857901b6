// The house ad: once per launch the game asks its own ad server for one full-screen
// creative. VXADCodeManager starts the request and shows or removes the ad object
// "AdManager" (which waits off screen); the AdManager component on that object
// requests, parses and displays. "ShowVXAD" and "CloseVXAD" arrive as messages on
// the object named "VXADCodeManager".
#pragma once
#include <string>

#include "core/Singleton.h"
#include "engine/scene/FieldSet.h"

class AdManager;

class VXADCodeManager : public Singleton<VXADCodeManager> {
 public:
  void DeclareFields(eng::FieldSet& f) override;
  void Awake() override;

  // Sends the request with the Android registration id.
  void LoadVXAD();
  // Moves the object named "AdManager" to the origin, on screen.
  void ShowVXAD();
  // Destroys the object named "AdManager": no house ad for the rest of the run.
  void CloseVXAD();

  std::string iOS_VXAD_ID;
  std::string Android_VXAD_ID;
  eng::ObjectRef mAdManager;  // scene-set: the ad object carrying AdManager

 private:
  AdManager* FindAdManager() const;
};
