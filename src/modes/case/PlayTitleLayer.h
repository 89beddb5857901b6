// The case title overlay of the plain title path: "CASE" and the two-digit case
// number over the case name. Closing it starts the question, or opens StartDialog
// first when _isStartImage is set.
#pragma once
#include <cstdint>
#include <string>

#include "modes/case/IntroOverlay.h"

namespace eng {
class Text;
}

class PlayTitleLayer : public IntroOverlay {
 public:
  void DeclareFields(eng::FieldSet& f) override;  // + "stageText", "_isStartImage"
  void Awake() override;
  void Start() override;
  // "StageText" = stageText + stageId with at least two digits; "Text" = text.
  void SetText(int32_t stageId, const std::string& text);
  void Close() override;

  // The number as shown: stageText + "{0:00}".
  static std::string StageCaption(const std::string& prefix, int32_t stageId);

 protected:
  // Closing opens "StartDialog" before the question.
  bool isStartImage() const { return _isStartImage; }

 private:
  std::string stageText = "CASE ";
  bool _isStartImage = false;
  eng::Text* _stageText = nullptr;
  eng::Text* _text = nullptr;
};
