// Adjust: two milestone events whose tokens the content document names. At the
// first frame the SDK is configured with the platform's app token and the
// environment isProduction chooses, and its handlers write what they get to the log.
#pragma once
#include <string>

#include "core/Singleton.h"
#include "engine/scene/FieldSet.h"

class AdjustManager : public Singleton<AdjustManager> {
 public:
  void DeclareFields(eng::FieldSet& f) override;
  void Awake() override;
  void Start() override;

  // The events with Status.AdjustEventToken1st / AdjustEventToken2nd.
  void SendTrackEvent1st();
  void SendTrackEvent2nd();

  std::string iOSAppToken;
  std::string AndroidAppToken;
  bool isProduction = false;  // scene-set: production or sandbox

 private:
  void Track(const std::string& token, const std::string& label);
};
