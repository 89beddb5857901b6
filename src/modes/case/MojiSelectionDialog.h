// Asks whether to submit the word once every slot of the word panel is filled.
// Submitting judges the word and leads to the clear or miss screen; cancelling
// takes the last character back out.
#pragma once
#include "core/DialogBase.h"

namespace eng {
class Text;
}
class PlayLayer;

class MojiSelectionDialog : public DialogBase {
 public:
  void Create() override;
  void Initialize() override;
  void OnPointerClickBtnOk();
  void OnPointerClickBtnClose();
  void SetIsPlaying();

 private:
  PlayLayer* Layer() const;
  // Fades the dimmer out over 0.3 s, switches it off, then runs `then`.
  void FadeOutDimmer(std::function<void()> then);

  eng::Text* _word = nullptr;  // optional "summary/word": the word as entered
  bool _answered = false;      // one answer per opening
};
