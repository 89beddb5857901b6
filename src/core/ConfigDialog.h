// The settings dialog: sound switch, review, share, staff and privacy links.
#pragma once
#include <string>

#include "core/DialogBase.h"

// Create wires the buttons once; Initialize, on each showing, sets the sound icon and builds
// _shareText, which the share button passes on unchanged. The sprite fields start as default
// paths, and DeclareFields registers them by name.
class ConfigDialog : public DialogBase {
 public:
  void DeclareFields(eng::FieldSet& f) override;
  void Create() override;
  void Initialize() override;
  void IsBGM(bool on);
  void OnPointerBtnBGM();
  void OnPointerBtnReview();
  void OnPointerBtnShare();
  void OnPointerBtnRecruit();
  void OnPointerClickBtnPP();
  void OnPointerClickBtnClose();
  void SetIsPlaying();
  const std::string& shareText() const { return _shareText; }

 private:
  void ShowSoundSprite(bool on);
  std::string _bgmOn = "image/icon_music_on", _bgmOff = "image/icon_music_off";
  std::string _shareText;
};
