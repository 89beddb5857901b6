// The opening shown on the first launch, as an overlay of the title screen:
// a timed picture sequence (Startup) or a typed text before play (Playtap).
#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace eng { class Image; class Text; }

class OpeningLayer : public eng::Component {
 public:
  void DeclareFields(eng::FieldSet& f) override;
  void Awake() override;
  // Starts the opening in the given mode (TopLayer::IsOpening as a number).
  void Begin(int32_t mode);
  void OnClickClose();

  int32_t _isOpening = 0;
  bool setCompleted = false;
  // Seconds the whole picture sequence takes.
  float StartupDuration() const { return _motionTime + 8.0f; }

 private:
  void RunStartup();
  void RunPlaytap();
  void TypeNext(size_t shownBytes);
  eng::Ease EaseType = eng::Ease::Flash;
  float _motionTime = 4.0f;
  std::vector<std::string> _prorogueList;
  std::string _openingText;
  float _textSpeed = 0.12f;
  eng::Image* _prorogueImage = nullptr;
  eng::Text* displayText = nullptr;
  eng::Image* _fadeImage = nullptr;
};
