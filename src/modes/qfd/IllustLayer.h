// A picture view for checking answer regions by hand: it only logs the touches it
// sees and, in debug mode, shows an answer-rectangle overlay. Its rectangle
// convention is its own: corner (AnswerX, AnswerY) and size (AnswerW, AnswerH) in
// canvas units of the overlay's parent, not the play screen's centred picture pixels.
#pragma once
#include <cstdint>

#include "core/LayerBase.h"
#include "core/TouchManager.h"
#include "engine/core/Math.h"

class IllustLayer : public LayerBase {
 public:
  void DeclareFields(eng::FieldSet& f) override;  // "_stageImage", "_answerRec"
  void Create() override;
  void Update() override;
  void SetDebugMode(int32_t stageId, int32_t sectionId, eng::Vec2 point);
  bool CheckAnswer(int32_t stageId, int32_t sectionId, eng::Vec2 point);

 private:
  TouchManager _touch_manager;
  eng::ObjectRef _stageImage, _answerRec;
  bool isDebugMode = false;
};
