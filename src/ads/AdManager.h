// The house ad's own object: it sends one request through the request queue,
// reads "app_url" and "image_url" from the answer, downloads the picture and fades
// it in over the whole screen. A tap opens the link, the close control fades it out.
// Every failure ends with "CloseVXAD" to the object named "VXADCodeManager", which
// removes this object. The server address is the setting "baseUrl" of
// assets/settings/HouseAd.json; empty (as shipped) drops the request silently.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/FieldSet.h"

class HousePicture;
class NetworkManager;

namespace eng {
class CanvasGroup;
class Image;
}  // namespace eng

class AdManager : public eng::Component {
 public:
  static constexpr const char* kSettings = "settings/HouseAd.json";

  void DeclareFields(eng::FieldSet& f) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // The one in the scene, or a new object "AdManager" carrying one.
  static AdManager* Instance();
  // Replaces the settings' address for the rest of the process (tests, --house-ad);
  // nullopt goes back to the settings.
  static void SetBaseUrlOverride(std::optional<std::string> url);

  // The two links of a server's answer; nullopt, with log lines, when it has not
  // both as texts (or is not JSON, or nests too deep).
  struct Links {
    std::string appUrl, imageUrl;
  };
  static std::optional<Links> ReadAnswer(const std::string& body);

  void SendAdRequest();
  void AdRequestCompletedCallback(int32_t errorID, const std::string& responseText);
  // Downloads the picture and fades it in (a routine on this object).
  void ShowAd();
  // The picture: opens the link. The close control: fades out and goes.
  void OpenAdUrl();
  void CloseAd();
  void FadeIn();
  void FadeOut();

  const std::string& AdRegistrationId() const { return regId; }
  void AdRegistrationId(const std::string& id) { regId = id; }

  std::string baseUrl;
  int32_t funcId = 1;
  std::string regId;
  float fadeInSpeed = 1;
  float fadeOutSpeed = 1;
  bool adClicked = false;
  bool success = false;
  std::string interstitialAdImageUrl;
  std::string interstitialAdAppUrl;

  // The queue this object sends through (the process-wide one unless set; tests).
  void SetNetworkManager(NetworkManager* queue) { netManagerInstance = queue; }
  // The downloaded picture (empty: it did not arrive).
  void TakePicture(const std::string& bytes);

 private:
  bool ReadResponse(const std::string& body);
  void SetShown(bool shown);
  void SendToCodeManager(const char* message);
  void StepFade();

  NetworkManager* netManagerInstance = nullptr;
  eng::GameObject* adImageGO = nullptr;
  eng::GameObject* adBGGO = nullptr;
  HousePicture* adImage = nullptr;
  eng::Image* adBG = nullptr;
  eng::CanvasGroup* _group = nullptr;
  int _fading = 0;  // +1 fading in, -1 fading out
  static inline std::optional<std::string> s_baseUrlOverride;
};
