// The item-tool next screen: the next screen (the section recorded, the progress
// advanced and saved, the conversion milestones, rectangle or banner, the
// interstitial step) without the base layer's creation step and without the
// class animation. Where the share button was, "btn_again" plays the section
// just cleared once more (the player may want to see its bad ending); Next goes
// on to the next section or case on the item-tool play screen, and the list and
// the end of the last case lead to the item-tool case list.
#pragma once
#include <cstdint>

#include "modes/case/NextLayer.h"

class ItemToolNextLayer : public NextLayer {
 public:
  void Create() override;
  void Initialize() override;
  // Back to the section cleared: the selection as it was when the screen
  // opened (the progress stays saved as advanced), its question again.
  void OnPointerClickBtnAgain();

  int32_t beforeStage() const { return _beforeStage; }
  int32_t beforeSection() const { return _beforeSection; }

 protected:
  std::string ListLayerName() const override;
  bool DecidesClass() const override { return false; }

 private:
  eng::GameObject* _btnAgain = nullptr;
  int32_t _beforeStage = 0;
  int32_t _beforeSection = 0;
};
