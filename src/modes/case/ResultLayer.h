// The end of the diagnosis summary flow: the result of the case just finished,
// its explanation, share and the way back to the list.
#pragma once
#include <string>

#include "core/LayerBase.h"

namespace eng {
class Image;
class ScrollRect;
class Text;
}  // namespace eng

class ResultLayer : public LayerBase {
 public:
  void DeclareFields(eng::FieldSet& f) override;  // + "_AD"
  void Create() override;
  void Initialize() override;
  void SetAnswerData();
  void OnPointerClickBtnNext();
  void OnPointerClickBtnShare();
  void OnPointerClickBtnList();

  const std::string& ShareText() const { return _shareText; }

 private:
  eng::ObjectRef _AD;
  eng::GameObject *_btnNext = nullptr, *_btnShare = nullptr, *_btnList = nullptr;
  eng::GameObject* _answerObj = nullptr;
  eng::Text* _subjectText = nullptr;
  eng::Image* _answerImage = nullptr;
  eng::Image* _resultImage = nullptr;
  eng::Text* _resultText = nullptr;
  eng::Text* _answerText = nullptr;
  eng::ScrollRect* _textScroll = nullptr;
  std::string _shareText;
};
