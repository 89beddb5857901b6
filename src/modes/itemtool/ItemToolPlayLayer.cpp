/*
 * Runs the two-item choice on top of the case play screen. A tap on an item stores its number and
 * swaps the item panel for the confirmation panel; yes judges the number and leaves for the clear
 * or miss screen, no swaps the panels back. Two pieces of state hold this together: _clicked
 * blocks presses while a change is pending, and _itemVisit makes delayed steps from an earlier
 * entry do nothing. Each press that sets _clicked must therefore schedule a step that clears it.
 */
#include "modes/itemtool/ItemToolPlayLayer.h"

#include "content/PicturePath.h"
#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "core/UIManager.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldSet.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "modes/case/CaseFlow.h"

using eng::GameObject;

// Centres the row on x 0: three sections give -120, 0 and 120, two give -60 and 60.
float ItemToolPlayLayer::DotX(int32_t sections, int32_t index) {
  return float(sections - 1) * -60.0f + float(index) * 120.0f;
}

void ItemToolPlayLayer::DeclareFields(eng::FieldSet& f) {
  PlayLayer::DeclareFields(f);
  f.Add("_itemSelect", _itemSelect);
  f.Add("_itemConfirm", _itemConfirm);
  f.Add("_btnYes", _btnYes);
  f.Add("_clearLayer", _clearLayer);
  f.Add("_missLayer", _missLayer);
  f.Add("_backLayer", _backLayer);
}

void ItemToolPlayLayer::Create() {
  CreatePlayScreen();
  _sectionCount = FindChildComponent<eng::Text>("stage_clear/clear_text");
  _selectedImage = FindChildComponent<eng::Image>("ItemConfirm/ImageBg/SelectedImage");
  _btnAImage = FindChildComponent<eng::Image>("ItemSelect/btn_A");
  _btnBImage = FindChildComponent<eng::Image>("ItemSelect/btn_B");
  // Taken before any bounce can change it; ShowItemConfirm puts this scale back.
  if (GameObject* yes = BtnYes()) _btnYesScale = yes->rect().localScale();
  SetPointerClick("ItemSelect/btn_A", [this] { OnPointerBtnA(); });
  SetPointerClick("ItemSelect/btn_B", [this] { OnPointerBtnB(); });
  SetPointerClick("ItemConfirm/btn_yes", [this] { OnPointerBtnYes(); });
  SetPointerClick("ItemConfirm/btn_no", [this] { OnPointerBtnNo(); });
}

void ItemToolPlayLayer::Initialize() {
  auto* gm = GameManager::Instance();
  // Read before the base entry runs, so the test further down does not depend on what that does to
  // the flag.
  bool retry = gm->IsRetry;
  // Raised first, so steps still pending from the last visit no longer match.
  _itemVisit += 1;
  _selectedItemNum = -1;
  // A panel left open when the player went away does not come back with the items.
  HideItemConfirm();
  HideItemSelect();
  PlayLayer::Initialize();
  // Without a section there is nothing to choose, so entry ends before the items are shown.
  if (!currentSection()) return;
  const StageData* stage = CaseFlow::SelectedStage("ItemToolPlayLayer");
  if (_sectionCount && stage)
    _sectionCount->SetText(std::to_string(gm->CurrentSection) + "/" + std::to_string(stage->Section.size()));
  UIManager::Instance()->CallbackBtnBack([this] { OnPointerClickBtnBack(); });
  // A retry goes straight back to the choice: play is on under the question.
  if (retry) gm->isPlaying = true;
  ShowItemSelect();
  CaseFlow::PlaySound("scene_switch");
}

void ItemToolPlayLayer::SetStageImage() {
  PlayLayer::SetStageImage();
  if (_btnAImage) _btnAImage->SetSprite(SetAnswerImage(1));
  if (_btnBImage) _btnBImage->SetSprite(SetAnswerImage(2));
}

// Gives an empty string when there is no current section.
std::string ItemToolPlayLayer::SetAnswerImage(int32_t num) const {
  const Section* section = currentSection();
  if (!section) return {};
  return PicturePath(PictureKind::Result, num == 1 ? section->ItemImage1st : section->ItemImage2nd);
}

bool ItemToolPlayLayer::IsListEntry(const std::string& prevLayer) const {
  return prevLayer == "ItemToolStageSelectLayer" || PlayLayer::IsListEntry(prevLayer);
}

void ItemToolPlayLayer::PlaceProgressDot(GameObject& dot, int32_t sections, int32_t index) {
  dot.SetActive(true);
  dot.rect().SetLocalPosition({DotX(sections, index), 0});
}

// The question dialog always opens; when the review prompt is due it opens over
// it, and closing the prompt leaves the question where it was.
void ItemToolPlayLayer::OpenQuestionDialog() {
  eng::Log("=== show Question === ");
  OpenQuestionWithReviewOver("ItemToolPlayLayer");
}

// The item panel goes at 0.25 s and the confirmation opens at 0.26 s, so the two do not overlap.
// _clicked stays set until ShowItemConfirm clears it, which covers the whole change.
void ItemToolPlayLayer::ChooseItem(int32_t num) {
  CaseFlow::PlayClick();
  if (_clicked) return;
  _clicked = true;
  if (_selectedImage) _selectedImage->SetSprite(SetAnswerImage(num));
  After(kHideSelectDelay, [this] { HideItemSelect(); });
  _selectedItemNum = num;
  After(kShowConfirmDelay, [this] { ShowItemConfirm(); });
}

// The same exchange backwards: the confirmation goes at 0.2 s, which also clears _clicked, and the
// items return at 0.21 s.
void ItemToolPlayLayer::OnPointerBtnNo() {
  CaseFlow::PlaySound("cancel");
  if (_clicked) return;
  _clicked = true;
  After(kHideConfirmDelay, [this] { HideItemConfirm(); });
  _selectedItemNum = -1;
  After(kShowSelectDelay, [this] { ShowItemSelect(); });
}

// The yes button bounces (1.2, then 1.3 and 1.1 twice, back to 1.2) before the
// choice is judged: 1.11 s in all.
void ItemToolPlayLayer::OnPointerBtnYes() {
  CaseFlow::PlayClick();
  if (_clicked) return;
  _clicked = true;
  GameObject* yes = BtnYes();
  // The total is 0.01 + 5 x 0.2 + 0.1 = 1.11 s.
  auto seq = app().tweens().Sequence(&gameObject());
  seq->AppendInterval(0.01f);
  seq->AppendCallback([yes] {
    if (yes) yes->rect().SetLocalScale({1.2f, 1.2f, 1});
  });
  for (float s : {1.3f, 1.1f, 1.3f, 1.1f, 1.2f}) {
    // Without a yes button an interval of equal length takes the place of each tween, so the
    // judgement still comes at the same moment.
    if (yes) seq->Append(eng::DOScale(*yes, eng::Vec3{s, s, 1}, 0.2f));
    else seq->AppendInterval(0.2f);
  }
  seq->AppendInterval(0.1f);
  // This callback does not go through After, so it makes the same visit and screen tests itself.
  seq->AppendCallback([this, visit = _itemVisit] {
    if (visit == _itemVisit && IsShown()) RunBtnYesProcess();
  });
}

// The panel goes 0.05 s from here and the result screen follows at 0.26 s, about 1.37 s after the
// press.
void ItemToolPlayLayer::RunBtnYesProcess() {
  After(kCommitHideDelay, [this] { HideItemConfirm(); });
  CheckItem(_selectedItemNum == 1 ? 1 : 2);
  // Can be reset at once, because CheckItem received the number as an argument and has already
  // compared it.
  _selectedItemNum = -1;
}

// The comparison is made now and only its outcome is carried into the delayed step. A missing
// section counts as a miss.
void ItemToolPlayLayer::CheckItem(int32_t num) {
  const Section* section = currentSection();
  bool hit = section && num == section->CorrectNumber;
  eng::Log("### Item : " + std::to_string(num) + " chosen, " +
           (section ? std::to_string(section->CorrectNumber) : std::string("none")) + " correct");
  After(kResultDelay, [this, hit] {
    if (hit) ShowClearLayer();
    else ShowMissLayer();
  });
}

void ItemToolPlayLayer::ShowClearLayer() {
  _clicked = false;
  LayerManager::Instance()->SetLayer(_clearLayer);
}

void ItemToolPlayLayer::ShowMissLayer() {
  _clicked = false;
  LayerManager::Instance()->SetLayer(_missLayer);
}

// The editor-set reference wins; otherwise the child is looked up by path on each call. Callers
// test the result for null.
GameObject* ItemToolPlayLayer::Panel(const eng::ObjectRef& ref, const char* name) const {
  return ref ? ref.get() : gameObject().Find(name);
}

GameObject* ItemToolPlayLayer::BtnYes() const { return Panel(_btnYes, "ItemConfirm/btn_yes"); }

void ItemToolPlayLayer::ShowItemSelect() {
  if (GameObject* panel = Panel(_itemSelect, "ItemSelect")) panel->SetActive(true);
}

void ItemToolPlayLayer::HideItemSelect() {
  if (GameObject* panel = Panel(_itemSelect, "ItemSelect")) panel->SetActive(false);
}

void ItemToolPlayLayer::ShowItemConfirm() {
  // The bounce of the last commit left the yes button enlarged.
  if (GameObject* yes = BtnYes()) yes->rect().SetLocalScale(_btnYesScale);
  if (GameObject* panel = Panel(_itemConfirm, "ItemConfirm")) panel->SetActive(true);
  // Cleared even when the panel is missing, or later presses would stay blocked.
  _clicked = false;
}

// Initialize calls this too, which frees a _clicked left set when the player went away and the
// pending steps were dropped.
void ItemToolPlayLayer::HideItemConfirm() {
  if (GameObject* panel = Panel(_itemConfirm, "ItemConfirm")) panel->SetActive(false);
  _clicked = false;
}

// Both tests are needed: IsShown alone would let a step from an earlier visit run once the player
// is back, and the counter alone would let it run while another screen is showing.
void ItemToolPlayLayer::After(float seconds, std::function<void()> fn) {
  app().Invoke(&gameObject(), seconds, [this, visit = _itemVisit, fn = std::move(fn)] {
    if (visit == _itemVisit && IsShown()) fn();
  });
}

bool ItemToolPlayLayer::IsShown() const {
  auto* layers = LayerManager::Instance();
  return layers && layers->LayerNanme() == gameObject().name() && gameObject().activeInHierarchy();
}

void ItemToolPlayLayer::OnPointerClickBtnBack() {
  CaseFlow::PlayClick();
  GameManager::Instance()->isPlaying = false;
  CaseFlow::ChangeLayer(_backLayer, true);
}

// Clearing isPlaying also makes further hint presses do nothing until play is turned on again.
void ItemToolPlayLayer::OnPointerClickHint() {
  CaseFlow::PlayClick();
  auto* gm = GameManager::Instance();
  if (!gm->isPlaying) return;
  gm->isPlaying = false;
  UIManager::Instance()->ShowDialog("HintDialog");
}
