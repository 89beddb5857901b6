// Comparison mode on the play screen: a case has a before picture (the case's
// "illust") and an after picture ("illust2", which the play screen shows with its
// _comparisonMode switch). The case opens on the before picture; a tap changes it
// to the after picture and opens the question; during play a button brings the
// before picture back until the next tap. A "BEFORE" or "AFTER" banner unfolds at
// every change and taps on the start area wait for it.
//
// It sits beside the PlayLayer component on the "PlayLayer" object; the case
// title overlay (ComparisonPlayTitleLayer) starts the before picture when it closes.
#pragma once
#include <functional>
#include <string>

#include "core/LayerBase.h"
#include "engine/tween/Sequence.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class PlayLayer;

class ComparisonPlayLayer : public LayerBase {
 public:
  static constexpr float kBannerIn = 0.5f, kBannerHold = 1.0f, kBannerOut = 0.5f;
  static constexpr float kBannerSeconds = kBannerIn + kBannerHold + kBannerOut;
  static constexpr const char* kBefore = "BEFORE";
  static constexpr const char* kAfter = "AFTER";
  static constexpr const char* kTapToChange = "-タップしたら変化-";
  static constexpr const char* kTapToReturn = "タップしたら戻ります。";

  void Start() override;
  // Once, when the component starts (or when first needed, whichever is first).
  void Create() override;
  void Initialize() override;

  // The banner with `txt`: unfolds over 0.5 s, stays 1 s, folds over 0.5 s; then
  // `callback`. Taps on the start area are ignored meanwhile. A banner started
  // while another runs takes its place on screen; the earlier callback still runs.
  // Folded, the banner is hidden (a zero-height band still draws a hairline).
  void PlayEffectText(const std::string& txt, std::function<void()> callback = {});
  // While the case title shows: the before picture already lies over the after
  // picture (the player sees the before picture first), no header buttons.
  void ShowBeforeUnderTitle();
  // The start of a case with a before picture: the "BEFORE" banner, the before
  // picture over the after picture with its tap area and text, no header buttons.
  void ShowBeforeAtStart();
  // A case without a before picture: the after picture as in normal play, no
  // review button.
  void ShowWithoutBefore();
  // From the start to the after picture: "AFTER", then the question dialog.
  void ChangeAfter();

  void OnPointerUpTouchBefore();
  void OnPointerUpBtnBefore();
  void OnPointerUpBtnTouchPlayBefore();

  eng::Image* BeforeImage() const { return _beforeImage; }
  eng::Image* TouchBefore() const { return _touchBefore; }
  eng::Image* TouchPlayBefore() const { return _touchPlayBefore; }
  eng::Image* BtnBefore() const { return _btnBefore; }
  eng::Text* TapText() const { return _tapText; }
  // A banner is running.
  bool touchBlocked() const { return _touchBlock; }

 private:
  void ShowTapText(const char* text);
  void OpenFirstQuestion(int start);

  PlayLayer* _playLayer = nullptr;
  eng::Image* _effectImage = nullptr;
  eng::Image* _beforeImage = nullptr;
  eng::Image* _touchBefore = nullptr;
  eng::Image* _touchPlayBefore = nullptr;
  eng::Image* _btnBefore = nullptr;
  eng::Text* _effectText = nullptr;
  eng::Text* _tapText = nullptr;
  bool _touchBlock = false;

  bool _created = false;
  int _banner = 0;  // the banner on screen; only its end clears _touchBlock
  int _start = 0;   // counts case starts: a question due from an earlier one is dropped
  eng::SequencePtr _bannerSequence;
};
