// The item-tool case list: the case list with its rows marked for this mode. An
// open case shows no "open_icon"; a cleared case shows "clear" with exactly one
// of "clear/chear_icon" (cleared) and "clear/complete_icon" (every bad ending of
// the case seen). Choosing a case never asks the restart question; the scene's
// play screen (the item-tool one) opens as from the case list. The title's list
// button reaches it through the message "OnPointerBtnList".
#pragma once
#include <cstdint>

#include "modes/case/StageSelectLayer.h"

class ItemToolStageSelectLayer : public StageSelectLayer {
 public:
  void DeclareFields(eng::FieldSet& f) override;
  void Awake() override;
  void Initialize() override;
  // From the title: this list, once the content is there.
  void OnPointerBtnList();

 private:
  void MarkRow(int32_t index);

  // The restart question has no part in this list: the scene's switch lands here.
  bool _restartDialogIgnored = false;
};
