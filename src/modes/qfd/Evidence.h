// A draggable evidence card of the tool view (its Image shows the evidence
// picture). Pressed, it comes to the top of its row; dragged, it follows the
// pointer; released, it slides back to its place over 0.5 s, and when it was
// released over a suspect the section is judged: the decisive evidence (the
// fifth section's Evidence) on the culprit (a suspect with an Answer) clears it,
// anything else on a suspect is a miss. Released over no suspect it only goes back.
#pragma once
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "modes/qfd/QuenfoldSection.h"

class Susoect;

class Evidence : public eng::Component, public eng::IPointerHandler {
 public:
  static constexpr const char* kNoChoice = "null";
  static constexpr float kReturnTime = 0.5f;

  // Canvas units a pointer movement of `pixels` moves a card on a screen of
  // `screen` pixels: the reference canvas is 750 units wide.
  static eng::Vec2 DragDelta(eng::Vec2 pixels, eng::Vec2 screen);

  void Start() override;
  bool HandlesDrag() const override { return true; }
  void OnPointerDown(const eng::PointerEvent& e) override;
  void OnDrag(const eng::PointerEvent& e) override;
  void OnPointerUp(const eng::PointerEvent& e) override;

  // The card at its start position at once (entering the tool view).
  void ResetPosition();
  // The picture name of the card ("qfd_case1_4" for "illust/answer/qfd_case1_4").
  std::string SpriteName() const;

  const std::string& choice() const { return _choice; }
  bool isClick() const { return _isClick; }
  const std::optional<QuenfoldSection>& Data() const { return _data; }
  eng::Vec2 initPos() const { return _initPos; }

 private:
  void OnContactEnter(Susoect& suspect);
  void OnContactExit(Susoect& suspect);
  void Judge();
  eng::Vec2 ScreenSize() const;

  eng::Vec2 _beganpos{0, 0};
  bool _isClick = false;
  std::string _choice = kNoChoice;
  eng::Vec2 _initPos{0, 0};
  bool _started = false;
  std::optional<QuenfoldSection> _data;
  Susoect* _chosen = nullptr;
};
