/*
 * Runs the house ad: requests it from the server, reads the app and picture links from the answer,
 * downloads the picture and fades the ad in over the game. Control passes from SendAdRequest
 * through NetworkManager to AdRequestCompletedCallback, whose ShowAd starts a routine that ends in
 * TakePicture. Update pumps the network manager and steps the fade. Awake has to run before a
 * request, since it sets the network manager, the address and the child objects the later steps
 * use. Progress is reported by name to the VXADCodeManager object as ShowVXAD and CloseVXAD.
 */
#include "ads/AdManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "ads/HousePicture.h"
#include "content/NetworkManager.h"
#include "core/CustomClickEvent.h"
#include "core/JsonUtility_VX.h"
#include "engine/app/App.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tracking/SettingsFile.h"

namespace {

constexpr const char* kPrefab = "prefabs/overlays/house_ad.json";
constexpr float kPictureTimeout = 30.0f;

// Every live AdManager, so a queue callback that outlives its object goes nowhere.
std::vector<const AdManager*>& Live() {
  static std::vector<const AdManager*> live;
  return live;
}
// Compares addresses and does not dereference m, so it can be asked about an object that is
// already destroyed.
bool IsLive(const AdManager* m) { return std::find(Live().begin(), Live().end(), m) != Live().end(); }

// A null object is accepted, so a prefab without one of the parts just leaves that click unbound.
void Bind(eng::GameObject* obj, std::function<void()> action) {
  if (!obj) return;
  CustomClickEvent* click = obj->GetComponent<CustomClickEvent>();
  if (!click) click = obj->AddComponent<CustomClickEvent>();
  click->RegisterCallback(CustomClickEvent::CallbackType::PointerClick, std::move(action),
                          CustomClickEvent::Animation::None);
}

}  // namespace

void AdManager::DeclareFields(eng::FieldSet& f) {
  f.Add("funcId", funcId);
  f.Add("fadeInSpeed", fadeInSpeed);
  f.Add("fadeOutSpeed", fadeOutSpeed);
}

// Finds the scene's AdManager or makes one from the prefab. Callers must expect null: there may be
// no current app, or the prefab may fail to load.
AdManager* AdManager::Instance() {
  eng::App* app = eng::App::Current();
  if (!app) return nullptr;
  if (auto* found = app->scene().FindObjectOfType<AdManager>()) return found;
  // Under the Canvas, below the System layer the outside services draw in.
  eng::GameObject* canvas = app->scene().FindPath("Canvas");
  eng::GameObject* made = app->scene().Instantiate(kPrefab, canvas);
  if (!made) {
    eng::LogError("AdManager: " + std::string(kPrefab) + " could not be made; no house ad");
    return nullptr;
  }
  made->SetName("AdManager");
  // Without a Canvas or a System child, the order Instantiate gave is kept.
  if (eng::GameObject* system = canvas ? canvas->Find("System") : nullptr) made->SetSiblingIndex(system->SiblingIndex());
  AdManager* ad = made->GetComponent<AdManager>();
  if (!ad) ad = made->AddComponent<AdManager>();
  return ad;
}

// Read in Awake, so it has to be set before the AdManager wakes; a later call leaves that object's
// baseUrl as it was.
void AdManager::SetBaseUrlOverride(std::optional<std::string> url) { s_baseUrlOverride = std::move(url); }

void AdManager::Awake() {
  Live().push_back(this);
  if (!netManagerInstance) netManagerInstance = &NetworkManager::getInstance();
  // An override holding an empty string still counts and gives an empty address; only nullopt lets
  // the settings file decide.
  baseUrl = s_baseUrlOverride ? *s_baseUrlOverride : SettingsFile::GetString(kSettings, "baseUrl");
  funcId = int32_t(SettingsFile::GetNumber(kSettings, "funcId", funcId));
  adImageGO = gameObject().Find("AdCanvas/AdImage");
  adBGGO = gameObject().Find("AdCanvas/AdBG");
  if (!adImageGO || !adBGGO) eng::LogWarning("AdManager: AdCanvas/AdImage or AdCanvas/AdBG is missing");
  adImage = adImageGO ? adImageGO->GetComponent<HousePicture>() : nullptr;
  adBG = adBGGO ? adBGGO->GetComponent<eng::Image>() : nullptr;
  _group = gameObject().GetComponent<eng::CanvasGroup>();
  if (!_group) _group = gameObject().AddComponent<eng::CanvasGroup>();
  // Invisible and open to clicks, so the game underneath stays playable until FadeIn.
  _group->SetAlpha(0);
  _group->SetBlocksRaycasts(false);
  Bind(adImageGO, [this] { OpenAdUrl(); });
  Bind(gameObject().Find("AdCanvas/btn_close"), [this] { CloseAd(); });
  SetShown(false);
}

void AdManager::OnDestroy() { Live().erase(std::remove(Live().begin(), Live().end(), this), Live().end()); }

void AdManager::Update() {
  if (netManagerInstance) netManagerInstance->update();
  StepFade();
}

void AdManager::SendAdRequest() {
  WWWParam param;
  param.baseUrl = baseUrl;
  param.funcId = funcId;
  param.regId = regId;
  param.pList.push_back(KeyValue{"none", "none", 0});
  param.callback = [this](int32_t code, const std::string& text) {
    if (IsLive(this)) AdRequestCompletedCallback(code, text);
  };
  if (baseUrl.empty()) eng::Log("### House ad: no server address set; no house ad in this run");
  netManagerInstance->connect(std::move(param));
}

void AdManager::AdRequestCompletedCallback(int32_t errorID, const std::string& responseText) {
  // One good answer settles it: later ones return before they can change the links or send another
  // message.
  if (success) {
    eng::Log("AdRequestCompletedCallback: a second answer after a success is ignored");
    return;
  }
  // Can turn true only in the last branch, so every other result ends in CloseVXAD.
  bool ok = false;
  if (errorID == NetStatusID::TIME_OUT) {
    eng::LogWarning("AdRequestCompletedCallback: Connection time out!");
    success = false;
  } else if (errorID == NetStatusID::CONNECT) {
    if (responseText.empty()) {
      eng::Log("connecting.....");
    } else {
      eng::LogWarning("AdRequestCompletedCallback: Server error code =[" + responseText + "]");
      success = false;
    }
  } else if (errorID != NetStatusID::SUCCESS) {
    eng::LogWarning("AdRequestCompletedCallback: unknown result " + std::to_string(errorID));
  } else if (responseText.empty()) {
    eng::LogWarning("AdRequestCompletedCallback: Empty response from server");
    success = false;
  } else {
    ok = ReadResponse(responseText);
  }
  if (ok) {
    // The parts become active here but are not seen yet: the group's alpha stays at 0 from Awake
    // until TakePicture starts the fade.
    SetShown(true);
    ShowAd();
  }
  // ShowVXAD goes out as soon as the links are read, before the picture is there. If the picture
  // then fails, TakePicture follows it with CloseVXAD.
  SendToCodeManager(ok ? "ShowVXAD" : "CloseVXAD");
}

// The stored links are replaced only when both were found.
bool AdManager::ReadResponse(const std::string& body) {
  std::optional<Links> links = ReadAnswer(body);
  success = links.has_value();
  if (links) {
    interstitialAdAppUrl = std::move(links->appUrl);
    interstitialAdImageUrl = std::move(links->imageUrl);
  }
  return success;
}

std::optional<AdManager::Links> AdManager::ReadAnswer(const std::string& body) {
  std::string why;
  nlohmann::json doc = eng::ParseOutsideJson(body, &why);
  if (doc.is_discarded()) {
    // Keeps the log line short: a 500-byte body is logged as its first 60 bytes, three dots and
    // the full size.
    std::string head = body.substr(0, 60);
    eng::LogWarning("AdRequestCompletedCallback: JSON Decode Failed text =[" + head +
                    (body.size() > head.size() ? "..." : "") + "] (" + std::to_string(body.size()) + " bytes, " + why + ")");
    return std::nullopt;
  }
  Links links;
  bool found = doc.is_object() && doc.contains("app_url") && JsonUtility_VX::GetData(doc, "app_url", links.appUrl);
  if (!found) {
    eng::LogWarning("AdRequestCompletedCallback app url not found");
  } else {
    // Both links are required, and this one is looked up only once the app link was read.
    found = doc.contains("image_url") && JsonUtility_VX::GetData(doc, "image_url", links.imageUrl);
    if (!found) eng::LogWarning("AdRequestCompletedCallback image url not found");
  }
  if (!found) {
    JsonUtility_VX::DumpLog(doc, "");
    return std::nullopt;
  }
  return links;
}

namespace {

// The url is taken by value because the coroutine goes on after ShowAd has returned. The
// shared_ptr lives in the coroutine frame and keeps the plain transfer pointer valid during the
// wait.
eng::Routine DownloadPicture(AdManager* ad, std::string url) {
  std::shared_ptr<eng::HttpRequest> request = ad->app().http().Get(url, kPictureTimeout);
  // A named awaiter holding a plain pointer: temporaries inside co_await are fragile
  // with this compiler.
  eng::HttpRequest* transfer = request.get();
  eng::WaitUntil arrived{[transfer] { return transfer->IsDone(); }};
  co_await arrived;
  // A transfer error or a status of 400 and up becomes an empty string, which TakePicture treats
  // as no picture; the body of a 404 page is not tried as an image.
  ad->TakePicture(request->Error().empty() && request->Status() < 400 ? request->Body() : std::string());
}

}  // namespace

void AdManager::ShowAd() {
  // StepFade does nothing while this is set, so it must be cleared before the fade-in.
  adClicked = false;
  app().StartRoutine(&gameObject(), DownloadPicture(this, interstitialAdImageUrl));
}

// A picture that does not arrive ends the house ad: an empty backdrop over the game
// would only be in the player's way.
void AdManager::TakePicture(const std::string& bytes) {
  if (!adImage || bytes.empty() || !adImage->SetPicture(bytes)) {
    eng::LogWarning("AdManager: the picture " + interstitialAdImageUrl + " did not arrive; no house ad");
    SetShown(false);
    SendToCodeManager("CloseVXAD");
    return;
  }
  adImage->SetNativeSize();
  // Makes the backdrop as large as the canvas, while the picture keeps its native size.
  if (adBGGO)
    if (eng::GameObject* canvas = gameObject().Find("AdCanvas")) adBGGO->rect().SetSize(canvas->rect().Size());
  FadeIn();
}

void AdManager::OpenAdUrl() {
  // Stops StepFade, so a fade still under way cannot change the alpha set below.
  adClicked = true;
  app().platform().urls().Open(interstitialAdAppUrl);
  if (_group) _group->SetAlpha(0);
  SetShown(false);
  SendToCodeManager("CloseVXAD");
}

void AdManager::CloseAd() {
  if (!adImageGO) return;
  // Sent when the fade-out starts, not when it ends; the parts are switched off later, once
  // StepFade reaches 0.
  SendToCodeManager("CloseVXAD");
  FadeOut();
}

void AdManager::FadeIn() {
  _fading = 1;
  // Clicks are caught from the start of the fade, while the ad is still partly transparent.
  if (_group) _group->SetBlocksRaycasts(true);
  // The first step is taken at once, so a speed of 1 shows the ad fully within this call.
  StepFade();
}

void AdManager::FadeOut() {
  _fading = -1;
  if (_group) _group->SetBlocksRaycasts(false);
  StepFade();
}

// A speed s in [0, 1) fades over (1 - s) seconds; 1 (the default) jumps at once.
void AdManager::StepFade() {
  if (_fading == 0 || !_group || adClicked) return;
  float speed = _fading > 0 ? fadeInSpeed : fadeOutSpeed;
  // Speeds of 1 and up are kept out of the division, where 1 - speed would be zero or negative.
  // With speed 0.5 and a frame of 0.1 s the step is 0.1 / 0.5 = 0.2, so a full fade takes five
  // frames.
  float step = speed >= 1 ? 1.0f : app().clock().deltaTime() / (1 - speed);
  // _fading is 1 or -1 here and gives the direction. From 0.9, a step of 0.2 is held at 1, which
  // ends the fade-in below.
  float alpha = std::clamp(_group->alpha() + step * float(_fading), 0.0f, 1.0f);
  _group->SetAlpha(alpha);
  if (_fading > 0 && alpha >= 1) _fading = 0;
  if (_fading < 0 && alpha <= 0) {
    _fading = 0;
    SetShown(false);
  }
}

// Switches the parts and not this object itself, so hiding the ad does not deactivate the object
// whose Update runs the network and the fade.
void AdManager::SetShown(bool shown) {
  if (adImageGO) adImageGO->SetActive(shown);
  if (adBGGO) adBGGO->SetActive(shown);
  if (eng::GameObject* close = gameObject().Find("AdCanvas/btn_close")) close->SetActive(shown);
}

// The receiver is looked up again for each message, so it may appear or go at any time; a message
// nobody takes only leaves a warning.
void AdManager::SendToCodeManager(const char* message) {
  eng::GameObject* manager = app().scene().Find("VXADCodeManager");
  if (!manager || !manager->SendMessage(message))
    eng::LogWarning(std::string("AdManager: no VXADCodeManager took \"") + message + "\"");
}
