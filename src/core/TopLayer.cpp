/*
 * Runs the title screen: its buttons, the sound icon and the ways into play, the case list, the
 * profile and the opening. Awake registers the messages of scene-bound controls, Create binds the
 * pointer handlers and applies the saved sound setting, and Initialize checks the network, shows
 * the banner and may schedule the opening. The start, list, profile and opening buttons do nothing
 * until GameManager reports LoadDone. ShowOpening clears IsFirstOpen, which both automatic
 * showings test, so only the opening button brings it back later.
 */
#include "core/TopLayer.h"

#include <nlohmann/json.hpp>

#include "content/EditorSettingData.h"
#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "core/OpeningLayer.h"
#include "core/SoundSwitch.h"
#include "engine/app/App.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "progress/SoundManager.h"
#include "tracking/ShareManager.h"

namespace {
void PlayClick() {
  if (auto* s = SoundManager::Instance()) s->PlaySound("btn_click");
}
}  // namespace

void TopLayer::DeclareFields(eng::FieldSet& f) {
  LayerBase::DeclareFields(f);
  f.Add("_bgmOn", _bgmOn);
  f.Add("_bgmOff", _bgmOff);
  f.AddEnum("_isOpening", _isOpening,
            {{"None", IsOpening::None}, {"Startup", IsOpening::Startup}, {"Playtap", IsOpening::Playtap}});
  f.Add("OpeningLayer", OpeningLayer);
}

void TopLayer::Awake() {
  // Controls bound in the scene reach these by name (SceneButton).
  auto& o = gameObject();
  o.RegisterMessage("OnPointerBtnList", [this] { OnPointerBtnList(); });
  o.RegisterMessage("OnPointerBtnProfile", [this] { OnPointerBtnProfile(); });
  // A title whose HasOpening returns false leaves this message unregistered and also skips the
  // start-up showing in Initialize.
  if (HasOpening()) o.RegisterMessage("OnPointerBtnOpening", [this] { OnPointerBtnOpening(); });
  o.RegisterMessage("OnPointerBtnShare", [this] { OnPointerBtnShare(); });
}

void TopLayer::Create() {
  LayerBase::Create();
  SetPointerUp("btn_start", [this] { OnPointerUpBtnStart(); });
  SetPointerUp("btn_i", [this] { OnPointerBtnI(); });
  SetPointerUp("btn_music", [this] { OnPointerBtnBGM(); });
  SetPointerUp("btn_review", [this] { OnPointerBtnReview(); });
  IsBGM(InitialSound());
}

bool TopLayer::InitialSound() const { return GameManager::Instance()->LoadSoundSetting(); }

void TopLayer::Initialize() {
  LayerBase::Initialize();
  auto* gm = GameManager::Instance();
  gm->CheckNetwork();
  gm->ShowBanner();
  // The icon is read afresh from IsBGM, since the switch may have changed elsewhere after Create.
  ShowSoundSprite(gm->IsBGM);
  if (HasOpening() && _isOpening == IsOpening::Startup)
    app().Invoke(&gameObject(), 1.5f, [this] {
      // A player who has already left the title is not followed by the opening.
      if (GameManager::Instance()->IsFirstOpen && gameObject().activeInHierarchy()) ShowOpening();
    });
}

void TopLayer::ShowSoundSprite(bool on) {
  if (auto* image = FindChildComponent<eng::Image>("btn_music/icon")) image->SetSprite(on ? _bgmOn : _bgmOff);
}

void TopLayer::IsBGM(bool on) {
  ApplySoundSwitch(on);
  ShowSoundSprite(on);
}

void TopLayer::OnPointerBtnBGM() { ShowSoundSprite(ToggleSoundSwitch()); }

void TopLayer::OnPointerBtnI() {
  PlayClick();
  app().platform().urls().Open(EditorSettingData::Get().PRIVACY_POLICY);
  eng::Log("OpenURL");
}

void TopLayer::OnPointerBtnReview() {
  PlayClick();
  eng::Log("レビューボタンが押された時の処理.");
  auto* remote = RemoteDataManager::Instance();
  // The link comes from the remote data, so until that is done a press only plays the click.
  if (remote && remote->IsDone()) app().platform().urls().Open(remote->GetStatus().ShareLink);
}

void TopLayer::OnPointerUpBtnStart() {
  auto* gm = GameManager::Instance();
  if (!gm->LoadDone) return;
  PlayClick();
  // The continue point is copied before the sequence below prepares the play layer: a
  // LastCompletedLevel of 7 gives number 7 and name "7".
  gm->SelectStageNumber = gm->LastCompletedLevel;
  gm->CurrentSection = gm->LastCompletedSection;
  gm->SelectStageName = std::to_string(gm->LastCompletedLevel);
  eng::Log("Data Check");
  auto seq = app().tweens().Sequence(&gameObject());
  // The layer is prepared first and shown 0.1 s later; both steps ask StartLayerName, so a
  // subclass redirects them together.
  seq->AppendCallback([this] { LayerManager::Instance()->PreInitialize(StartLayerName()); });
  seq->AppendInterval(0.1f);
  seq->AppendCallback([this, gm] {
    gm->IsRetry = false;
    // On a first start in Playtap mode the opening comes instead of the layer, and its close click
    // then sets PlayLayerName.
    if (_isOpening == IsOpening::Playtap && gm->IsFirstOpen) ShowOpening();
    else LayerManager::Instance()->SetLayer(StartLayerName());
  });
}

std::string TopLayer::StartLayerName() const { return GameManager::Instance()->PlayLayerName; }

void TopLayer::OnPointerBtnList() {
  if (!GameManager::Instance()->LoadDone) return;
  PlayClick();
  LayerManager::Instance()->SetLayer(ListLayerName());
}

void TopLayer::OnPointerBtnProfile() {
  if (!GameManager::Instance()->LoadDone) return;
  PlayClick();
  LayerManager::Instance()->SetLayer("ProfileLayer");
}

void TopLayer::OnPointerBtnOpening() {
  if (GameManager::Instance()->LoadDone) ShowOpening();
}

void TopLayer::OnPointerBtnShare() {
  eng::Log("シェアボタンが押された時の処理.");
  if (auto* share = ShareManager::Instance()) share->Share(EditorSettingData::Get().SHARE_TEXT);
}

void TopLayer::ShowOpening() {
  auto* gm = GameManager::Instance();
  if (gm->IsFirstOpen) {
    // Cleared and saved before the overlay is created, so leaving midway doesn't bring the
    // automatic opening back at the next launch.
    gm->IsFirstOpen = false;
    gm->Save();
  }
  eng::GameObject* overlay = gameObject().scene().Instantiate(OpeningLayer, &gameObject());
  if (!overlay) return;
  // The member OpeningLayer, a prefab path, hides the class of that name in here, hence the
  // leading `::`.
  if (auto* opening = overlay->GetComponent<::OpeningLayer>()) opening->Begin(OpeningMode(*opening));
}

// The enum's numbers are the modes Begin tests: Startup is 1 and Playtap is 2.
int32_t TopLayer::OpeningMode(const ::OpeningLayer&) const { return static_cast<int32_t>(_isOpening); }
