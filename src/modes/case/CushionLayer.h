// An intermediate screen some layouts put in place of the answer screen (the
// diagnosis summary and item modes): it records the section on Yes, carries its
// own rectangle, interstitial and trap, and leads on to the mode's play screen,
// the confirm screen, the answer screen or the list.
#pragma once
#include "ads/TrapSequence.h"
#include "core/LayerBase.h"

class CushionLayer : public LayerBase {
 public:
  CushionLayer() : _trap(TrapSequence::Variant::Cushion) {}
  // "_trapBg", "_AD", "_btnList", "_itemObj", "_itemImage", "_answerText",
  // "_sectionDoneOnEntry"
  void DeclareFields(eng::FieldSet& f) override;
  void Awake() override;
  void Create() override;
  void Initialize() override;
  void ShowRectangle();
  void ShowTrap() { _trap.ShowTrap(); }
  void SetNextLayer();
  void SetBackLayer();
  void SetConfirmLayerLayer();
  void OnPointerClickBtnYes();
  void OnPointerClickBtnNo();
  void OnPointerBtnTrapClose() { _trap.OnPointerBtnTrapClose(); }
  void OnPointerClickBtnList();
  void OnPointerClickBtnNext();

  const TrapSequence& trap() const { return _trap; }

 private:
  bool HasNextSection() const;
  eng::ObjectRef _trapBg, _AD, _btnList, _itemObj, _itemImage, _answerText;
  // Where the screen stands for the answer screen (the item build), reaching it
  // finishes the section: a restart from here takes up the next one.
  bool _sectionDoneOnEntry = false;
  TrapSequence _trap;
};
