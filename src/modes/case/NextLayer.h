// The answer and its explanation after a section: records the section as done,
// sends the conversion milestones, moves on to the next section or finishes the
// case (which opens the next one), and leads back to play, to the score or
// result screen, or after the last case to the case list.
#pragma once
#include <string>

#include "core/LayerBase.h"

namespace eng {
class Image;
class ScrollRect;
class Text;
}  // namespace eng

class NextLayer : public LayerBase {
 public:
  // "_titleText", "_AD", "_useRectangle", "useResultImage", "_isScoreLayer",
  // "_isResultLayer", "_useIllust"
  void DeclareFields(eng::FieldSet& f) override;
  void Create() override;
  void Initialize() override;
  void PreInitialize() override;
  virtual void SetAnswerData();
  void RetryShowRectangle();
  void OnPointerClickBtnNext();
  void OnPointerClickBtnShare();
  void OnPointerClickBtnList();

  bool IsLastSection() const { return _isLastSection; }
  const std::string& ShareText() const { return _shareText; }

 protected:
  // The case list the list button leads to, and the last case back to.
  virtual std::string ListLayerName() const;
  // Steps of Initialize.
  void RecordSection();
  void Advance();
  // The rectangle or banner of the entry (variants leave the banner as it was).
  virtual void ShowAdOfEntry();
  // Whether the entry decides the class and refreshes the meter.
  virtual bool DecidesClass() const { return true; }
  // Whether a case ending here with `_isResultLayer` is left open for the result
  // screen to finish (the case screens finish it here).
  virtual bool ResultLayerFinishesCase() const { return false; }
  // Where Next leads; the last case resets the progress pointers on the way.
  virtual std::string NextLayerName();
  // The names NextLayerName picks from: the result screen, the screen after the
  // last case, and the play screen in the ordinary case.
  virtual std::string ResultLayerName() const { return "ResultLayer"; }
  virtual std::string LastCaseLayerName() const { return ListLayerName(); }
  virtual std::string PlayOnLayerName() const;
  eng::Text* MojiText() const;

  std::string _titleText;
  eng::ObjectRef _AD;
  bool _useRectangle = false;
  bool useResultImage = false;
  bool _isScoreLayer = false;
  bool _isResultLayer = false;
  bool _useIllust = true;
  eng::GameObject *_btnNext = nullptr, *_btnShare = nullptr, *_btnList = nullptr;
  eng::GameObject* _answerObj = nullptr;
  eng::GameObject* _mojiObj = nullptr;
  eng::Image* _answerImage = nullptr;
  eng::Text* _answerTitle = nullptr;
  eng::Text* _answerText = nullptr;
  eng::Text* _title = nullptr;
  eng::ScrollRect* _textScroll = nullptr;
  std::string _shareText;
  bool _isLastSection = false;
};
