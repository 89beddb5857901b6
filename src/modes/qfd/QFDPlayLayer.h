// The picture screen of the evidence-board cases, where sections 1 to 4 are
// searched: the case play screen with its own field set (no answer pattern, no
// second picture, fixed dot sprites, one frontispiece case) and these changes.
// It skips the base layer's creation step; its dots keep the places the scene
// gives them; the cleared count reads "<size=50>n</size>     all"; a case begins
// from the evidence-board list or title; the review prompt opens over the
// question; a judged tap leads to "QFDClearLayer" or "QFDMissLayer"; back leads
// to "QFDStageSelectLayer". While playing it logs where each touch ended and
// whether it fell outside the picture.
#pragma once
#include <cstdint>

#include "modes/case/PlayLayer.h"

namespace eng {
class Text;
}

class QFDPlayLayer : public PlayLayer {
 public:
  static constexpr const char* kOutsideLine = "### 範囲外";

  void Create() override;
  void Initialize() override;
  void Update() override;
  void ShowClearLayer() override;
  void ShowMissLayer() override;
  // The header buttons stay as the scene gives them.
  void SetHeader(bool status) = delete;

  // Whether a touch ending at `screen` (pixels) lies outside the picture area: the
  // rectangle at (45 k, 275 k) of size (660 k, 880 k), k = screen width / the
  // picture element's width.
  static bool IsOutsidePicture(eng::Vec2 screen, float screenWidth, float pictureWidth);

 protected:
  void DeclareComparisonField(eng::FieldSet& f) override;
  void DeclareFrontispieceField(eng::FieldSet& f) override;
  void DeclareAnswerPatternField(eng::FieldSet& f) override;
  void DeclareProgressSpriteFields(eng::FieldSet& f) override;
  bool IsListEntry(const std::string& prevLayer) const override;
  void OnPointerClickBtnBack() override;
  void PlaceProgressDot(eng::GameObject& dot, int32_t sections, int32_t index) override;
  bool ShowFrontispiece() override;
  void OpenQuestionDialog() override;

 private:
  void LogTouch();

  int32_t _frontispieceNum = 0;  // editor-set: the one-based case that gets a frontispiece
  eng::Text* _qfdClearText = nullptr;
  eng::GameObject *_btnBack = nullptr, *_btnHint = nullptr, *_btnQuestion = nullptr, *_btnSetting = nullptr;
  eng::Vec3 _addPosition{0, 0, 0};
  TouchManager _logTouch;
};
