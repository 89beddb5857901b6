// The base of the two screens right after a judgement, ClearLayer and MissLayer:
// the ad frame and the trap backdrop, the rectangle or banner of the entry, the
// first-result record of the section, the class points and the way on.
#pragma once
#include <cstdint>
#include <string>

#include "ads/AdPlacement.h"
#include "ads/TrapSequence.h"
#include "core/LayerBase.h"

class JudgedLayer : public LayerBase {
 public:
  explicit JudgedLayer(TrapSequence::Variant variant) : _trap(variant) {}
  void DeclareFields(eng::FieldSet& f) override;  // + "_trapBg", "_AD"
  void Create() override;
  void PreInitialize() override {}

  void ShowTrap() { _trap.ShowTrap(); }
  void OnPointerBtnTrapClose() { _trap.OnPointerBtnTrapClose(); }
  virtual void OnPointerClickBtnNext() = 0;
  const TrapSequence& trap() const { return _trap; }

 protected:
  // Base Initialize, the network check, the ad frame shown, the banner hidden,
  // then the trap counter and, when no trap is due, the rectangle or the banner.
  // Returns the network the rectangle was drawn from, or -1 when none was.
  int32_t EnterResult();
  // The first result of each section is remembered: its key is added only once.
  void RecordFirstResult(bool cleared);
  // An open case gains or loses class points (never below 0) and is saved; the
  // sections of a case already cleared move nothing.
  void MoveClassPoint(int delta);
  // Next: the sound, the layer (header shown) and the event "<kind>_c_s".
  void Leave(const std::string& layer, const std::string& eventKind);
  // Whether entering switches the ad frame on first (variants may keep it as it was).
  virtual bool ShowsAdFrameOnEntry() const { return true; }
  // What network 4 shows in the rectangle of the entry.
  virtual AdPlacement::Network4 RectangleNetwork4() const { return AdPlacement::Network4::Nothing; }
  // Whether an open case gains or loses points here; without, it is only saved.
  virtual bool MovesClassPoints() const { return true; }

  eng::ObjectRef _trapBg, _AD;
  eng::GameObject* _btnNext = nullptr;
  TrapSequence _trap;
};
