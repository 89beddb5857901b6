// The case play screen: the case picture, the "CASE n" caption, one progress dot
// per section and the cleared count. Entering a case runs the title sequence and
// opens the question; closing the question arms play; a tap on the picture is
// turned into picture pixels and judged against the section's answer rectangle,
// and 1.2 s later the game moves to "ClearLayer" or "MissLayer". Word sections
// are answered on the word panel "Mojiire" instead.
//
// Split by concern: PlayLayer.cpp (entry, picture, question, header buttons),
// PlayLayerTitle.cpp (title sequence), PlayLayerAnswer.cpp (taps, judging, the
// answer-rectangle overlay), PlayLayerMojiire.cpp (word panel).
//
// Variants of this screen derive from it and override the protected steps that
// differ (the field set, the layer step of Create, the progress dots, the
// frontispiece, the question and review dialogs).
//
// Other screens reach it by name through messages on its object: "ShowQuestion",
// "ShowClearLayer", "ShowMissLayer", "FadeStageImage", "MojiCancel", and the
// switches "IsMojire", "IsTitle", "IsFadeStageImage", which have a handler only
// when the switch is on (SendMessage then returns true).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "content/Section.h"
#include "core/LayerBase.h"
#include "core/TouchManager.h"
#include "engine/core/Math.h"

namespace eng {
class Image;
class Text;
class Canvas;
}  // namespace eng
class FrontispieceLayer;
class Timer;
struct StageData;

class PlayLayer : public LayerBase {
 public:
  enum class AnswerPattern : int32_t { TapImage = 0, TapAnserButton = 1 };
  static constexpr float kJudgeDelay = 1.2f;

  void DeclareFields(eng::FieldSet& f) override;
  void Awake() override;
  void Update() override;
  void Create() override;
  void PreInitialize() override;
  void Initialize() override;

  void ShowTitle();
  virtual void ShowQuestion();
  virtual void ShowClearLayer();
  virtual void ShowMissLayer();
  virtual void SetStageImage();
  void FadeStageImage();
  void SetHeader(bool status);

  // Taps and judging.
  void OnClickStageImage();
  void OnClickAnswer();
  void CheckAnswerConfirmation();
  // The pointer's point on the play canvas (canvas units, origin at its pivot).
  eng::Vec2 GetAnswerImagePosition() const;
  // The pointer's point in picture pixels (origin top-left, y down).
  eng::Vec2 GetStageImagePosition() const;
  void SetDebugMode(int32_t stageId, int32_t sectionId);

  // Word panel.
  virtual void CheckMojiire();
  bool MojiClearCheck();
  void MojiCancel();
  bool IsMojire() const { return _isMojiire; }
  std::vector<eng::GameObject*>& GetMojiAnswerList() { return _mojiAnswerList; }
  std::vector<eng::GameObject*>& GetMojiSelectList() { return _mojiSelectList; }
  // The word in the visible slots, in slot order.
  std::string MojiAnswerWord() const;
  // The slots the current answer uses (the first length-of-Correct slots).
  int32_t MojiSlotCount() const { return _mojiSlotCount; }

  // The picture's shader effect at the start of the title (1) and during play (0):
  // shown as a dimmed, warm tint that clears as the picture zooms out.
  void SetEffectAmount(float amount);
  float EffectAmount() const { return _effectAmount; }

  bool IsTitle = false;
  bool IsFadeStageImage = false;
  Timer* GameTimer = nullptr;

  // For tests and tools.
  const Section* currentSection() const { return _hasSection ? &currentSectionData : nullptr; }
  bool answerChecked() const { return _answerCheck; }
  eng::Vec2 touchPosition() const { return _touchPosition; }
  eng::Vec2 originalTextureSize() const { return _originalTextureSize; }
  float spriteMagnification() const { return _spriteMagnification; }
  int32_t reviewCount() const { return _reviewCount; }

 protected:
  // Everything Create does after the base layer's creation step.
  void CreatePlayScreen();
  // The comparison switch and the frontispiece case list, in their places of
  // the field set.
  virtual void DeclareComparisonField(eng::FieldSet& f);
  virtual void DeclareFrontispieceField(eng::FieldSet& f);
  // The answer pattern and the dot sprites, in their places of the field set.
  virtual void DeclareAnswerPatternField(eng::FieldSet& f);
  virtual void DeclareProgressSpriteFields(eng::FieldSet& f);
  // Whether every section shows the case's own picture when it has one.
  virtual bool ShowsCasePicture(const StageData& stage) const;
  // Whether entering from `prevLayer` starts the case with its title.
  virtual bool IsListEntry(const std::string& prevLayer) const;
  // A section the variant does not play: true when the variant has taken the
  // entry over, so neither the title nor the question starts.
  virtual bool EnterUnplayedSection() { return false; }
  // The header's back and hint buttons.
  virtual void OnPointerClickBtnBack();
  virtual void OnPointerClickHint();
  // Dot `index` of a row for a case of `sections` sections: shown and placed,
  // keeping its own y.
  virtual void PlaceProgressDot(eng::GameObject& dot, int32_t sections, int32_t index);
  // The frontispiece for the selected case, if it has one; true when it shows.
  virtual bool ShowFrontispiece();
  // A frontispiece overlay from the template under "OverUI", or null with a log line.
  FrontispieceLayer* CreateFrontispiece();
  // The question dialog, or every so often the review prompt in its place.
  virtual void OpenQuestionDialog();
  // The question dialog, with the review prompt opened over it when due: closing
  // the prompt leaves the question where it was. `screen` names the screen in the
  // log line of a scene without a review dialog.
  void OpenQuestionWithReviewOver(const char* screen);
  // How many of W1.. the word panel offers, and the picture above its tiles.
  virtual int32_t OfferedWordCount() const { return 10; }
  virtual std::string MojiSummaryPicture() const;

  // Questions shown since the last review prompt.
  int32_t _reviewCount = 0;
  // editor-set: word sections are answered on the panel; a variant may fix it.
  bool _isMojiire = false;

 private:
  // PlayLayer.cpp
  void LookUpChildren();
  void BindButtons();
  void ResetCover();
  void ShowProgress(int32_t sections);
  bool SelectSection();
  void LoadPicture(eng::Image* image, const std::string& name, const char* what);
  void SetFadeStageImage();
  void MeasureStageImage();
  void StopTimer();
  void OnPointerClickQuestion();
  void OnPointerBtnConfig();
  void OnPointerBtnYes();
  void OnPointerBtnNo();
  void OnPointerBtnTutorialClose();
  void FlickRightCallback();
  void FlickLeftCallback();
  const StageData* currentStage() const;
  bool IsCurrentLayer() const;
  // PlayLayerTitle.cpp
  void ShowEffectTitle();
  void ShowShortTitle();
  void FinishTitle(float duration, int32_t visit);
  void ShowPlainTitle();
  eng::GameObject* OverUI() const;
  // PlayLayerAnswer.cpp
  eng::Canvas* PlayCanvas() const;
  void ShowAnswerIcon();
  void PlaceAnswerLayer();
  // PlayLayerMojiire.cpp
  void CollectMojiLists();
  bool IsWordSection() const;

  // editor-set
  AnswerPattern _answerPattern = AnswerPattern::TapImage;
  bool _isEffect = false;
  bool _isTitle = false;
  bool _isFrontispiece = false;
  bool _isFadeStageImage = false;
  bool _isShake = false;
  bool _comparisonMode = false;
  eng::ObjectRef _tutorialDialog, _confirmDialog, _answerIcon, _touchBlock;
  std::vector<eng::ObjectRef> _progressList;
  std::string _progresOffImage = "image/progress_off";
  std::string _progresOnImage = "image/progress_on";
  eng::Color _progresOffColor{0.95f, 0.91f, 0.82f, 1};
  eng::Color _progresOnColor{0.16f, 0.16f, 0.2f, 1};
  std::string _playTitleLayer;     // the case title overlay template (prefab file)
  std::string _frontispieceLayer;  // the frontispiece overlay template (prefab file)
  std::vector<int> _frontispieceNum;
  int32_t _selectDialog = 0;

  // looked up
  eng::Image* _cover = nullptr;
  eng::Image* _stageImage = nullptr;
  eng::GameObject* _stageImageObj = nullptr;
  eng::Image* _beforeStageImage = nullptr;
  eng::GameObject* _mojiObj = nullptr;
  eng::Image* _answerLayer = nullptr;
  eng::Image* _titlePlate = nullptr;
  eng::Text* _titleText = nullptr;
  eng::Text* _stageText = nullptr;
  eng::Text* _clearText = nullptr;
  eng::Text* _caseLabel = nullptr;  // optional "txt_case": the case number and name during play
  eng::GameObject* _answerButton = nullptr;

  std::vector<eng::GameObject*> _mojiAnswerList, _mojiSelectList;
  TouchManager _touchManager;
  bool isDebugMode = false;
  bool _answerCheck = false;
  bool _questionStarted = false;  // the question step ran for this entry
  // Counts the entries: a delayed step of an earlier visit (a judgement, the end
  // of the title) does nothing once the player has left and come back.
  int32_t _visit = 0;
  bool _hasSection = false;
  Section currentSectionData;
  eng::Vec2 _stageImageHome{0, 0};
  int32_t _sectionIndex = 0;
  int32_t _mojiSlotCount = 0;
  eng::Vec2 _originalTextureSize{750, 800};
  eng::Vec2 _stageImageSize{750, 800};
  eng::Vec2 _touchPosition{0, 0};
  float _spriteMagnification = 1;
  float _effectAmount = 0;
};
