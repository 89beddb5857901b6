// Picking an item, the answer frame, judging and the give-up video.
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/platform/NativeDialog.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "anim/IconAnimation.h"
#include "modes/case/AnswerRect.h"
#include "modes/case/CaseFlow.h"
#include "modes/case/FlowAds.h"
#include "modes/item/ItemPlayLayer.h"

using eng::GameObject;

// A refused pick leaves the selection, the GameManager's copy and both panels as they were. Until
// yes is pressed, a later pick overwrites the earlier one.
bool ItemPlayLayer::SetConfirm(int32_t itemNum) {
  if (_judged) {
    eng::Log("ItemPlayLayer: this pick is already being judged; item " + std::to_string(itemNum) + " ignored");
    return false;
  }
  // The animator may still be running from the judgement of an earlier visit.
  SetYesAnimator(false);
  _selectedItemNum = itemNum;
  GameManager::Instance()->SelectedItemNumber = itemNum;
  if (_itemSelectObj) _itemSelectObj->SetActive(false);
  if (_answerFrame) _answerFrame->SetActive(true);
  return true;
}

// The yes button's animator runs only while a judgement is pending.
void ItemPlayLayer::SetYesAnimator(bool on) {
  if (!_btnYesObj) return;
  if (auto* animator = _btnYesObj->GetComponent<IconAnimation>()) animator->SetEnabled(on);
}

// Leaves _selectedItemNum as it was, since the next pick overwrites it. isPlaying has to be true
// again here, because the yes handler refuses to judge while it is false.
void ItemPlayLayer::OnPointerClickBtnNo() {
  CaseFlow::PlayClick();
  if (_judged) return;
  GameManager::Instance()->isPlaying = true;
  if (_itemSelectObj) _itemSelectObj->SetActive(true);
  if (_answerImageObj) _answerImageObj->SetActive(false);
  if (_answerFrame) _answerFrame->SetActive(false);
}

void ItemPlayLayer::OnPointerClickBtnYes() {
  CaseFlow::PlayClick();
  auto* gm = GameManager::Instance();
  if (!gm->isPlaying || _judged) return;
  gm->isPlaying = false;
  // Set before the delay starts, so a second tap within the 0.1 s cannot queue another judgement.
  _judged = true;
  SetYesAnimator(true);
  LaterThisVisit(kJudgeDelay, [this] { CheckAnswer(); });
}

// The verdict is fixed here and captured by value; only the move to the next screen waits for
// kLeaveDelay.
void ItemPlayLayer::CheckAnswer() {
  bool clear = _selectedItemNum == currentSectionData.CorrectNumber;
  // A wrong item is already a miss, so the location is tested only for the right one.
  if (clear && _useAnswerLocation) clear = AnswerRect::Of(currentSectionData).Contains(GetStageImagePosition());
  eng::Log("ItemPlayLayer: item " + std::to_string(_selectedItemNum) + (clear ? " is right" : " is wrong"));
  LaterThisVisit(kLeaveDelay, [this, clear] { clear ? ShowClearLayer() : ShowMissLayer(); });
}

// For example, local (150, 200), size 1500 x 1600, anchored position (0, 0), magnification 2 and
// pixelHeight 800 give q = (900, 1000) and the result (450, 800 - 500) = (450, 300).
eng::Vec2 ItemPlayLayer::ToPicturePixel(eng::Vec2 local, eng::Vec2 stageImageSize, eng::Vec2 stageAnchoredPosition,
                                        float magnification, float pixelHeight) {
  eng::Vec2 q{local.x + stageImageSize.x / 2 - stageAnchoredPosition.x,
              local.y + stageImageSize.y / 2 - stageAnchoredPosition.y};
  // A zero magnification counts as 1, which keeps the divisions below finite.
  if (magnification == 0) magnification = 1;
  return {q.x / magnification, pixelHeight - q.y / magnification};
}

eng::Vec2 ItemPlayLayer::GetStageImagePosition() const {
  // Without either object the result is a point left of and above the picture, whose pixels count
  // from 0.
  if (!_answerImageObj || !_stageImageObj) return {-1, -1};
  return ToPicturePixel(_answerImageObj->rect().LocalPosition(), _stageImageSize,
                        _stageImageObj->rect().anchoredPosition(), _spriteMagnification, _originalTextureSize.y);
}

void ItemPlayLayer::ShowClearLayer() { LayerManager::Instance()->SetLayer("ClearLayer"); }

void ItemPlayLayer::ShowMissLayer() { LayerManager::Instance()->SetLayer("MissLayer"); }

// The reward callback is registered before the question opens, so it is in place by the time
// ShowReward runs. It tests _judged again, because the player can still press yes on a pick
// between this press and the reward.
void ItemPlayLayer::OnPOinterClickBtnGiveUp() {
  CaseFlow::PlayClick();
  if (_judged) return;
  // The video may end after the player has left this visit: then it changes nothing.
  FlowAds::SetRewardedCallback([this, visit = _visit] {
    if (!IsCurrentVisit(visit) || _judged) return;
    _judged = true;
    ShowClearLayer();
  });
  app().platform().dialog().Show("", kVideoQuestion, "はい", "いいえ", [this, visit = _visit](bool yes) {
    if (yes && IsCurrentVisit(visit)) LaterThisVisit(kRewardDelay, [this] { ShowReward(); });
  });
}

void ItemPlayLayer::ShowReward() { FlowAds::ShowRewarded(); }

// The visit number is copied when the step is scheduled, not when it fires. A step scheduled on
// visit 3 that fires on visit 4 is dropped.
void ItemPlayLayer::LaterThisVisit(float seconds, std::function<void()> step) {
  app().Invoke(&gameObject(), seconds, [this, visit = _visit, step = std::move(step)] {
    if (IsCurrentVisit(visit)) step();
  });
}

// The counter catches a player who left and came back; the layer name and the active state catch
// one who left and is still away.
bool ItemPlayLayer::IsCurrentVisit(int32_t visit) const {
  auto* layers = LayerManager::Instance();
  return visit == _visit && layers && layers->LayerNanme() == gameObject().name() && gameObject().activeInHierarchy();
}
