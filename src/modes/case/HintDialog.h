// The hint of the section being played, behind a cover that the player lifts once
// per section. The first three hints of the game are free; later ones cost a store
// review, a short questionnaire or a rewarded video, as the remote switches say
// (HintRules). Unlocked hints are kept in the case's save record ("1,0,0,...").
#pragma once
#include <string>

#include "core/DialogBase.h"
#include "engine/scene/FieldSet.h"
#include "modes/case/HintRules.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class HintDialog : public DialogBase {
 public:
  enum class HintPattern : int32_t { Text = 0, PartiallyHidden = 1 };

  // "_hintPattern", "_isReviewDialog", "_backFade", "_imageBG"
  void DeclareFields(eng::FieldSet& f) override;
  void Create() override;
  void Initialize() override;
  void OnPointerClickBtnClose();
  // The cover's button.
  void OnPointerClickHintButton();
  // Lifts the cover, records the section's flag, saves and reports the hint.
  // Also called by the review dialog after a review. The argument is not used.
  void OpneHint(bool isStop = false);
  void SetIsPlaying();

  HintPattern hintPattern() const { return _hintPattern; }
  // The remote switches as the document has them now.
  static HintSwitches CurrentSwitches();

 private:
  void ShowOpened();
  void UnlockByReview();
  void UnlockByQuestionnaire();
  void UnlockByVideo();
  void CountAndOpen();

  eng::GameObject* _coverHint = nullptr;
  eng::Text* _hintText = nullptr;
  eng::Text* _hintTitleText = nullptr;
  HintFlags hints{""};
  eng::Image* _hintImage = nullptr;
  HintPattern _hintPattern = HintPattern::Text;
  bool _isReviewDialog = true;
  eng::ObjectRef _backFade, _imageBG;
  eng::GameObject* _closeButton = nullptr;
  // A rewarded video has been asked for and not shown yet (the 0.5 s wait).
  bool _videoPending = false;
};
