// The rating of a finished case: one to five icons by the number of misses (or,
// in the numeric variant, the sections cleared at the first try), with the clear
// sound and burst. Next goes on to the next case, or after the last to the list
// (and then says so).
#pragma once
#include <string>
#include <vector>

#include "core/LayerBase.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace eng {
class ScrollRect;
class Text;
}  // namespace eng

class ScoreLayer : public LayerBase {
 public:
  static constexpr int kIconCount = 5;
  // Next's wording after the last case, which leads to the list.
  static constexpr const char* kToListText = "事件一覧へ";
  // The highest icon index lit for a case with `missCount` misses: 4 (five icons)
  // without a miss, 3 for 1-2, 2 for 3-4, 1 for 5-6, 0 (one icon) for 7 or more.
  static int Rating(int missCount);

  // "ParticleScale", "EaseType", "_loopType", "_motionTime", "_useParticle",
  // "_useScore", "_scoreIconList", "_scoreIconOn", "_scoreIconOff"
  void DeclareFields(eng::FieldSet& f) override;
  void Create() override;
  void Initialize() override;
  void ScoreAnimation(int missCount);
  void SetScore(int clearCount);
  void OnPointerClickBtnNext();

  // How many rating icons show the lit picture (tests, scripts).
  int LitIconCount() const;

 private:
  void SetAllIcons(const std::string& sprite);
  void SetIcon(int index, const std::string& sprite);

  eng::GameObject* _btnNext = nullptr;
  float ParticleScale = 1;
  eng::TweenPtr _myAction;
  eng::Ease EaseType = eng::Ease::Linear;
  eng::LoopType _loopType = eng::LoopType::Restart;
  float _motionTime = 1.0f;
  bool _useParticle = false;
  bool _useScore = false;
  std::vector<eng::ObjectRef> _scoreIconList;
  std::string _scoreIconOn = "image/rating_on", _scoreIconOff = "image/rating_off";
  eng::Text* _score = nullptr;
  eng::Text* _scoreText = nullptr;
  eng::Text* _caseName = nullptr;
  eng::Text* _nextLabel = nullptr;  // "btn_next/label"
  std::string _nextLabelText;       // the layout's wording, for a case with one after it
  eng::ScrollRect* _textScroll = nullptr;
};
