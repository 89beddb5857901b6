/*
 * Connects the house ad's messages and start request to the ad object. Awake reads the ids and
 * registers the two messages; LoadVXAD passes the Android id to an AdManager, while ShowVXAD and
 * CloseVXAD find the object by name in the scene.
 */
#include "ads/VXADCodeManager.h"

#include "ads/AdManager.h"
#include "ads/SdkAccess.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/AdvertisementData.h"

void VXADCodeManager::DeclareFields(eng::FieldSet& f) { f.Add("mAdManager", mAdManager); }

void VXADCodeManager::Awake() {
  if (!RegisterInstance()) return;
  iOS_VXAD_ID = GameAdvertisementData().IOS.HOUSE;
  Android_VXAD_ID = GameAdvertisementData().ANDROID.HOUSE;
  gameObject().RegisterMessage("ShowVXAD", [this] { ShowVXAD(); });
  gameObject().RegisterMessage("CloseVXAD", [this] { CloseVXAD(); });
}

AdManager* VXADCodeManager::FindAdManager() const {
  // The scene-set object is preferred; the AdManager singleton serves when that reference is unset
  // or lacks the component.
  if (mAdManager)
    if (auto* ad = mAdManager.get()->GetComponent<AdManager>()) return ad;
  return AdManager::Instance();
}

void VXADCodeManager::LoadVXAD() {
  AdManager* ad = FindAdManager();
  if (!ad) return;
  ad->regId = Android_VXAD_ID;
  ad->SendAdRequest();
}

void VXADCodeManager::ShowVXAD() {
  if (eng::GameObject* ad = app().scene().Find("AdManager")) ad->rect().SetAnchoredPosition({0, 0});
}

void VXADCodeManager::CloseVXAD() {
  if (eng::GameObject* ad = app().scene().Find("AdManager")) {
    app().scene().Destroy(ad);
    // Clearing the reference keeps FindAdManager from reaching into the destroyed object.
    mAdManager.object = nullptr;
  }
}
