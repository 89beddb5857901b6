// After a miss: try the same section again, watch a rewarded video to have it
// counted as cleared, or go back to the case list. The entry counts towards an
// interstitial; otherwise the rectangle drawn on the miss screen shows again.
#pragma once
#include <cstdint>
#include <string>

#include "core/LayerBase.h"

class RetryLayer : public LayerBase {
 public:
  static constexpr const char* kVideoQuestion = "動画を再生すると答えを見ることができます。動画をみますか?";

  void DeclareFields(eng::FieldSet& f) override;  // + "_AD"
  void Awake() override;
  void Create() override;
  void Initialize() override;
  void PreInitialize() override {}
  void SetAnswerData();
  virtual void RetryShowRectangle();
  void OnPointerClickBtnRetry();
  void OnPointerClickBtnAnswer();
  void ShowReward();
  void OnPointerClickBtnShare();
  void OnPointerClickBtnList();

  bool IsShownRectangle() const { return _isShownRectangle; }
  const std::string& ShareText() const { return _shareText; }

 protected:
  // Where a watched video and the list button lead (variants have screens of their own).
  virtual std::string ClearLayerName() const;
  virtual std::string ListLayerName() const;
  // Where the retry button leads.
  virtual std::string RetryLayerName() const;
  // The rectangle of an entry with rectangles on and no interstitial due.
  virtual void ShowRectangleOfEntry() { RetryShowRectangle(); }
  // The rectangle `delay` seconds on, unless the screen was left or entered again.
  void ShowRectangleLater(float delay);
  // Whether the answer button asks before the video plays.
  virtual bool AsksBeforeVideo() const { return true; }
  // Whether the entry decides the class and refreshes the meter.
  virtual bool DecidesClass() const { return true; }
  // The three buttons wait for the rectangle decision; each starts the same way.
  bool BeginButton();

  eng::ObjectRef _AD;
  eng::GameObject *_btnRetry = nullptr, *_btnAnswer = nullptr, *_btnList = nullptr;
  std::string _shareText;
  bool _isShownRectangle = false;
  int32_t _entry = 0;  // a rectangle due from an earlier visit is not shown
};
