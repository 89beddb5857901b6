/*
 * Wires the settings buttons once in Create, then refreshes the sound icon and the share text each
 * time Initialize runs. Links go out through the platform's URL opener and sharing through
 * ShareManager. Closing restarts the play layer's timer at once but sets isPlaying only half a
 * second later.
 */
#include "core/ConfigDialog.h"

#include "content/EditorSettingData.h"
#include "content/RemoteDataManager.h"
#include "core/ExUtils.h"
#include "core/GameManager.h"
#include "core/LayerBase.h"
#include "core/LayerManager.h"
#include "core/SoundSwitch.h"
#include "core/Timer.h"
#include "engine/app/App.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FieldSet.h"
#include "engine/ui/Image.h"
#include "progress/SoundManager.h"
#include "tracking/ShareManager.h"

void ConfigDialog::DeclareFields(eng::FieldSet& f) {
  f.Add("_bgmOn", _bgmOn);
  f.Add("_bgmOff", _bgmOff);
}

void ConfigDialog::Create() {
  DialogBase::Create();
  SetPointerClick("btn_close", [this] { OnPointerClickBtnClose(); });
  SetPointerClick("btn_recruit", [this] { OnPointerBtnRecruit(); });
  SetPointerClick("btn_review", [this] { OnPointerBtnReview(); });
  SetPointerClick("btn_music", [this] { OnPointerBtnBGM(); });
  SetPointerClick("btn_share", [this] { OnPointerBtnShare(); });
  SetPointerClick("btn_PP", [this] { OnPointerClickBtnPP(); });
}

void ConfigDialog::Initialize() {
  DialogBase::Initialize();
  auto* gm = GameManager::Instance();
  ShowSoundSprite(gm->IsBGM);
  // After the last case the selection points past the list: the case name stays empty.
  std::string stageName;
  auto* remote = RemoteDataManager::Instance();
  if (remote && remote->IsDone()) {
    auto& data = remote->GetData();
    // Both ends are checked before indexing: with 10 cases, 0 to 9 pass, while -1 and 10 leave the
    // name empty.
    if (gm->SelectStageNumber >= 0 && size_t(gm->SelectStageNumber) < data.size())
      stageName = data[size_t(gm->SelectStageNumber)].StageName;
  }
  // CurrentSection counts from 0, so section 0 is shared as 1. The text is fixed here and the
  // share button sends it as it was when the dialog opened.
  _shareText = ExUtils::Format(EditorSettingData::Get().SHARE_TEXT, {stageName, std::to_string(gm->CurrentSection + 1)});
}

void ConfigDialog::ShowSoundSprite(bool on) {
  // The icon on the button's disc, as on the title screen.
  if (auto* o = gameObject().Find("btn_music/icon"))
    if (auto* image = o->GetComponent<eng::Image>()) image->SetSprite(on ? _bgmOn : _bgmOff);
}

// Applies a given state, where the button handler flips the current one; both then redraw the
// icon.
void ConfigDialog::IsBGM(bool on) {
  ApplySoundSwitch(on);
  ShowSoundSprite(on);
}

void ConfigDialog::OnPointerBtnBGM() { ShowSoundSprite(ToggleSoundSwitch()); }

void ConfigDialog::OnPointerBtnReview() {
  eng::Log("レビューボタンが押された時の処理.");
  auto* remote = RemoteDataManager::Instance();
  // The link comes from the remote document, so until that is loaded a tap only logs.
  if (remote && remote->IsDone()) app().platform().urls().Open(remote->GetStatus().ShareLink);
}

void ConfigDialog::OnPointerBtnShare() {
  eng::Log("シェアボタンが押された時の処理.");
  if (auto* share = ShareManager::Instance()) share->Share(_shareText);
}

void ConfigDialog::OnPointerBtnRecruit() {
  eng::Log("Recruitが押された時の処理.");
  app().platform().urls().Open(EditorSettingData::Get().RECRUIT_URL);
}

void ConfigDialog::OnPointerClickBtnPP() { app().platform().urls().Open(EditorSettingData::Get().PRIVACY_POLICY); }

void ConfigDialog::OnPointerClickBtnClose() {
  // The play layer is looked up by name and may be absent or have no Timer; the dialog still
  // closes and play still resumes.
  if (auto* play = LayerManager::Instance()->GetLayer(GameManager::Instance()->PlayLayerName))
    if (auto* timer = play->gameObject().GetComponent<Timer>()) timer->IsCount = true;
  app().Invoke(&gameObject(), 0.5f, [this] { SetIsPlaying(); });
  Hide(true);
}

void ConfigDialog::SetIsPlaying() { GameManager::Instance()->isPlaying = true; }
