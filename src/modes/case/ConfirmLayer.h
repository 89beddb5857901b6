// The last question of the diagnosis summary flow: see the result now, or after
// a rewarded video (straight away when no video is ready).
#pragma once
#include "core/LayerBase.h"

namespace eng {
class Text;
}

class ConfirmLayer : public LayerBase {
 public:
  void DeclareFields(eng::FieldSet& f) override;  // + "_trapBg", "_AD"
  void Create() override;
  void Initialize() override;
  void OnPointerClickBtnResult();
  void OnPointerClickBtnMovie();
  void ShowReward();

 private:
  void LeaveForResult();
  eng::GameObject *_btnResult = nullptr, *_btnMovie = nullptr;
  eng::ObjectRef _trapBg, _AD;
  eng::Text* _stageName = nullptr;
  bool _isTrap = false;  // never set: the buttons always work
};
