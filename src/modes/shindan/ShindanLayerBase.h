// What the two diagnosis screens share: the question box, the answer labels
// A to D, the case picture and cover they keep hidden, the header buttons
// (back to the case list, hint, question, settings) and the steps that open
// and close every entry. Each screen adds how an answer is taken.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "content/Section.h"
#include "core/LayerBase.h"
#include "modes/shindan/ShindanSupport.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class ShindanLayerBase : public LayerBase {
 public:
  // The paths of the answer buttons A to D.
  static constexpr const char* kAnswerButtons[ShindanSupport::kAnswers] = {
      "ShindanSelect/btn_A", "ShindanSelect/btn_B", "ShindanSelect/btn_C", "ShindanSelect/btn_D"};

  void DeclareFields(eng::FieldSet& f) override;
  void PreInitialize() override;

  void OnPointerClickBtnBack();
  void OnPointerClickHint();
  void OnPointerClickQuestion();
  void OnPointerBtnConfig();
  virtual void FlickRightCallback() = 0;
  virtual void FlickLeftCallback() = 0;

 protected:
  using OptionalButtons = std::initializer_list<std::pair<const char*, std::function<void()>>>;

  // Create's first step: a new round is neither a retry nor a next case.
  void ResetRoundFlags();
  // The cover, the picture, the captions, the question and the answer labels.
  void LookUpCommonChildren();
  // Binds the header buttons and `extra` where the layout has them.
  void BindOptionalButtons(OptionalButtons extra);
  // Initialize's first steps: the base entry, the ads hidden, one more question
  // towards the review count, no answer yet and the header's back bound here.
  void BeginEntry();
  // The cover stays clear and out of the way; the picture stays hidden.
  void HideCoverAndPicture();
  // Initialize's last steps: the flicks, the header, play on, the switch sound.
  void FinishEntry();
  bool IsCurrentLayer() const;

  // editor-set
  bool _isEffect = false;
  std::string _playTitleLayer;
  int32_t _selectDialog = 0;

  // looked up
  eng::Image* _cover = nullptr;
  eng::Image* _stageImage = nullptr;
  eng::GameObject* _stageImageObj = nullptr;
  eng::Text* _stageText = nullptr;
  eng::Text* _clearText = nullptr;
  eng::Text* _questionText = nullptr;
  eng::Text* _btnText[ShindanSupport::kAnswers] = {};

  Section currentSectionData;
};
