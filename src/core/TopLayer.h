// The title screen: start (continue at the continue point), sound, privacy,
// review; through scene-bound controls the case list, profile, opening, share.
#pragma once
#include <string>

#include "core/LayerBase.h"

class OpeningLayer;

class TopLayer : public LayerBase {
 public:
  enum class IsOpening : int32_t { None = 0, Startup = 1, Playtap = 2 };

  void DeclareFields(eng::FieldSet& f) override;
  void Awake() override;
  void Create() override;
  void Initialize() override;
  void IsBGM(bool on);
  virtual void OnPointerBtnBGM();
  void OnPointerBtnI();
  void OnPointerBtnReview();
  virtual void OnPointerUpBtnStart();
  void OnPointerBtnList();
  void OnPointerBtnProfile();
  void OnPointerBtnOpening();
  void OnPointerBtnShare();
  virtual void ShowOpening();

 protected:
  // Where the list button and the start button lead.
  virtual std::string ListLayerName() const { return "StageSelectLayer"; }
  virtual std::string StartLayerName() const;
  // The sound switch on creation: the saved setting.
  virtual bool InitialSound() const;
  // Whether the title has an opening (its button and the start-up showing).
  virtual bool HasOpening() const { return true; }
  // The mode the opening overlay plays: the title's own.
  virtual int32_t OpeningMode(const ::OpeningLayer& opening) const;
  void ShowSoundSprite(bool on);
  std::string _bgmOn = "image/icon_music_on", _bgmOff = "image/icon_music_off";
  IsOpening _isOpening = IsOpening::None;
  std::string OpeningLayer = "prefabs/overlays/opening.json";
};
