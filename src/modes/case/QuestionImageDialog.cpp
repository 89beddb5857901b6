/*
 * Shows the current section's question picture and holds play back while it is up. Initialize
 * clears isPlaying and sets the sprites; the close button hides the dialog and has the flag set
 * again after a delay. Widgets that Create does not find stay null and are skipped.
 */
#include "modes/case/QuestionImageDialog.h"

#include "content/PicturePath.h"
#include "content/Section.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/scene/FieldSet.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "modes/case/CaseDialogSupport.h"
#include "modes/case/CaseFlow.h"

void QuestionImageDialog::DeclareFields(eng::FieldSet& f) {
  f.Add("_etokiCloseSplite", _etokiCloseSplite);
  f.Add("_mojiireCloseSprite", _mojiireCloseSprite);
}

void QuestionImageDialog::Create() {
  DialogBase::Create();
  if (auto* o = gameObject().Find("summary")) _image = o->GetComponent<eng::Image>();
  if (auto* o = gameObject().Find("btn_close")) _closeImage = o->GetComponent<eng::Image>();
  if (!_image) eng::Log("対象のUIが見つかりません.:summary");
  SetPointerClick("btn_close", [this] { OnPointerClickBtnClose(); });
}

void QuestionImageDialog::Initialize() {
  DialogBase::Initialize();
  if (auto* gm = GameManager::Instance()) gm->isPlaying = false;
  if (auto* ui = UIManager::Instance()) ui->DialogDispTime = 0.5f;
  const Section* section = CaseFlow::CurrentSectionData("QuestionImageDialog");
  // Without a section the sprite gets an empty path, so the picture of an earlier opening is not
  // kept.
  if (_image) _image->SetSprite(section ? PicturePath(PictureKind::QuestionImage, section->QuestionImage) : "");
  // An empty field leaves the close button with the sprite it already has.
  if (_closeImage && !_etokiCloseSplite.empty()) _closeImage->SetSprite(_etokiCloseSplite);
}

void QuestionImageDialog::OnPointerClickBtnClose() {
  CaseFlow::PlayClick();
  // The 0.5 s wait outlasts the 0.3 s dimmer fade, so taps start to count after the dimmer has
  // gone.
  app().Invoke(&gameObject(), 0.5f, [this] { SetIsPlaying(); });
  // Hiding with the fade also fades the dimmer out over 0.3 s and switches it off.
  Hide(true);
}

void QuestionImageDialog::SetIsPlaying() {
  if (auto* gm = GameManager::Instance()) gm->isPlaying = true;
}
