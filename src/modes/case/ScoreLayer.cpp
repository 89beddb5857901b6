/*
 * Shows the result of the case just finished and sends the player on. Create looks up the parts of
 * the layout; Initialize then reads the finished case and its miss count from GameManager, where
 * SelectStageNumber has already moved one further. ScoreAnimation lights the icons with a tween,
 * or SetScore writes a count instead when _useScore is set. The miss count is zeroed after that,
 * so it has to be read first. Next leads to the play screen or, after the last case, to the list.
 */
#include "modes/case/ScoreLayer.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "content/StageData.h"
#include "core/GameManager.h"
#include "core/ParticleManager.h"
#include "engine/app/App.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "modes/case/CaseFlow.h"

int ScoreLayer::Rating(int missCount) {
  if (missCount <= 0) return 4;
  if (missCount <= 2) return 3;
  if (missCount <= 4) return 2;
  if (missCount <= 6) return 1;
  return 0;
}

void ScoreLayer::DeclareFields(eng::FieldSet& f) {
  LayerBase::DeclareFields(f);
  f.Add("ParticleScale", ParticleScale);
  f.AddCustom("EaseType", [this](const nlohmann::json& j) -> std::string {
    if (!j.is_string() || !eng::ParseEase(j.get<std::string>(), &EaseType))
      return "expected an ease name such as \"OutQuad\" or \"Linear\"";
    return {};
  });
  f.AddEnum("_loopType", _loopType,
            {{"Restart", eng::LoopType::Restart}, {"Yoyo", eng::LoopType::Yoyo},
             {"Incremental", eng::LoopType::Incremental}});
  f.Add("_motionTime", _motionTime);
  f.Add("_useParticle", _useParticle);
  f.Add("_useScore", _useScore);
  f.Add("_scoreIconList", _scoreIconList);
  f.Add("_scoreIconOn", _scoreIconOn);
  f.Add("_scoreIconOff", _scoreIconOff);
}

void ScoreLayer::Create() {
  LayerBase::Create();
  _btnNext = gameObject().FindByName("btn_next");
  _score = FindChildComponent<eng::Text>("bg/score");
  _scoreText = FindChildComponent<eng::Text>("bg/explane/Text");
  _textScroll = FindChildComponent<eng::ScrollRect>("bg/explane");
  if (auto* name = gameObject().Find("bg/case_name")) _caseName = name->GetComponent<eng::Text>();
  if (auto* label = gameObject().Find("btn_next/label")) _nextLabel = label->GetComponent<eng::Text>();
  // Initialize may overwrite the label, so the layout's wording is kept here to be put back for a
  // case that has a successor.
  if (_nextLabel) _nextLabelText = _nextLabel->text();
  // Too few icons are reported but not fatal: SetIcon ignores an index past the end of the list.
  if (_scoreIconList.size() < kIconCount)
    eng::LogWarning("ScoreLayer: " + std::to_string(_scoreIconList.size()) + " rating icons, the rating needs " +
                    std::to_string(kIconCount));
  SetPointerClick("btn_next", [this] { OnPointerClickBtnNext(); });
}

void ScoreLayer::Initialize() {
  LayerBase::Initialize();
  auto* gm = GameManager::Instance();
  gm->CheckNetwork();
  CaseFlow::PlaySound("stage_clear");
  if (_useParticle)
    app().Invoke(&gameObject(), 0.1f, [this] {
      // Tested when the delay has run out, as the manager may be gone by then.
      if (ParticleManager::Exists()) ParticleManager::Instance()->PlayParticle("clear", CaseFlow::kClearBurstPosition, ParticleScale);
    });
  // The case just finished: NextLayer has already selected the one after it.
  int32_t finished = gm->SelectStageNumber - 1;
  if (_caseName)
    if (StageData* stage = CaseFlow::StageAt(finished, "ScoreLayer"))
      _caseName->SetText("CASE " + std::to_string(finished + 1) + "  " + stage->StageName);
  // SelectStageNumber counts from 0, so it equals the case count after the last case: with 10
  // cases the last one is 9 and the value here is 10.
  if (_nextLabel) _nextLabel->SetText(gm->SelectStageNumber == CaseFlow::CaseCount() ? kToListText : _nextLabelText);
  if (_useScore) SetScore(gm->GetFirstClearCount(finished));
  else ScoreAnimation(gm->StageMissCount);
  gm->StageMissCount = 0;
}

void ScoreLayer::ScoreAnimation(int missCount) {
  int target = Rating(missCount);
  SetAllIcons(_scoreIconOff);
  // A tween still running from an earlier call would go on lighting icons for the old rating.
  if (_myAction) _myAction->Kill();
  // Two misses give target 3: v runs from 0 to 3 and its floor lights icons 0, 1 and 2 in turn,
  // then icon 3 when v reaches the end. Lit icons stay lit, so the row fills up in list order.
  _myAction = app().tweens().Value(&gameObject(), 0, float(target), _motionTime, [this](float v) {
    SetIcon(int(std::floor(v)), _scoreIconOn);
  });
  _myAction->SetEase(EaseType)->SetLoops(1, _loopType);
}

void ScoreLayer::SetScore(int clearCount) {
  eng::Log("setScore(" + std::to_string(clearCount) + ")");
  if (_score) {
    StageData* stage = CaseFlow::StageAt(GameManager::Instance()->SelectStageNumber - 1, "ScoreLayer");
    // A case that cannot be found counts as 0 sections.
    _score->SetText(std::to_string(clearCount) + " / " + std::to_string(stage ? stage->Section.size() : 0));
  }
  if (_textScroll) _textScroll->ScrollToTop();
}

void ScoreLayer::OnPointerClickBtnNext() {
  CaseFlow::PlayClick();
  SetAllIcons(_scoreIconOff);
  auto* gm = GameManager::Instance();
  gm->IsNext = true;
  gm->IsRetry = false;
  if (gm->SelectStageNumber == CaseFlow::CaseCount()) {
    CaseFlow::ReturnToFirstCase();
    CaseFlow::ChangeLayer(CaseFlow::ListLayerName(), true);
  } else {
    CaseFlow::ChangeLayer(CaseFlow::PlayLayerName(), true);
  }
}

int ScoreLayer::LitIconCount() const {
  int lit = 0;
  for (auto& ref : _scoreIconList)
    if (auto* image = ref ? ref.get()->GetComponent<eng::Image>() : nullptr; image && image->sprite() == _scoreIconOn)
      ++lit;
  return lit;
}

void ScoreLayer::SetAllIcons(const std::string& sprite) {
  for (int i = 0; i < int(_scoreIconList.size()); ++i) SetIcon(i, sprite);
}

void ScoreLayer::SetIcon(int index, const std::string& sprite) {
  if (index < 0 || size_t(index) >= _scoreIconList.size()) return;
  if (auto* obj = _scoreIconList[size_t(index)].get())
    if (auto* image = obj->GetComponent<eng::Image>()) image->SetSprite(sprite);
}
