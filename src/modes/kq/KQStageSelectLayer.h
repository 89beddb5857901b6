// The before-and-after case list: the case list with the family's title screen
// behind its back buttons, no help button, and the cleared count drawn with the
// cleared number large and pink.
#pragma once
#include "modes/case/StageSelectLayer.h"

class KQStageSelectLayer : public StageSelectLayer {
 public:
  static constexpr const char* kClearCountFormat = "<size=50><color=#ff1493>{0}</color></size>/{1}";

  void Awake() override;
  void Create() override;

 protected:
  std::string TopLayerName() const override;
  std::string ClearCountText() const override;
};
