// The case list of the evidence-board build: the case list with its entries
// numbered "CASE " + _stageIdText + StageId, the two colours of each state
// swapped between the number and the title, the cleared count as
// "<size=50>n</size>     all", and its way back to "QFDTopLayer". A tap on a
// locked case stores the selection and leaves the list as it was; while a
// chosen case is opening, other taps do nothing.
#pragma once
#include <string>

#include "modes/case/StageSelectLayer.h"

class QFDStageSelectLayer : public StageSelectLayer {
 public:
  void Initialize() override;
  void OnPointerClickBtnListItem(const std::string& itemName) override;

 protected:
  std::string TopLayerName() const override;
  std::string ClearCountText() const override;

 private:
  void RelabelEntry(const std::string& name);
};
