// The title screen: start (continue at the continue point), sound, privacy,
// review; through scene-bound controls the case list, profile, opening, share.
#pragma once
#include <string>

#include "core/LayerBase.h"

class TopLayer : public LayerBase {
 public:
  enum class IsOpening : int32_t { None = 0, Startup = 1, Playtap = 2 };

  void DeclareFields(eng::FieldSet& f) override;
  void Awake() override;
  void Create() override;
  void Initialize() override;
  void IsBGM(bool on);
  void OnPointerBtnBGM();
  void OnPointerBtnI();
  void OnPointerBtnReview();
  void OnPointerUpBtnStart();
  void OnPointerBtnList();
  void OnPointerBtnProfile();
  void OnPointerBtnOpening();
  void OnPointerBtnShare();
  void ShowOpening();

 protected:
  void ShowSoundSprite(bool on);
  std::string _bgmOn = "image/icon_music_on", _bgmOff = "image/icon_music_off";
  IsOpening _isOpening = IsOpening::None;
  std::string OpeningLayer = "prefabs/overlays/opening.json";
};
