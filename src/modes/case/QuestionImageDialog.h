// The section's question picture, shown after the question text when the scene
// asks for it (QuestionDialog's "_isQuestionImage").
#pragma once
#include <string>

#include "core/DialogBase.h"

namespace eng {
class Image;
}

class QuestionImageDialog : public DialogBase {
 public:
  void DeclareFields(eng::FieldSet& f) override;  // "_etokiCloseSplite", "_mojiireCloseSprite"
  void Create() override;
  void Initialize() override;
  void OnPointerClickBtnClose();
  void SetIsPlaying();

 private:
  std::string _etokiCloseSplite;
  std::string _mojiireCloseSprite;  // accepted from scenes; the dialog does not use it
  eng::Image* _image = nullptr;
  eng::Image* _closeImage = nullptr;
};
