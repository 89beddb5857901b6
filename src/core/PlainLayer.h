// A screen with a title and a way back, for layers a build has not filled yet.
#pragma once
#include "core/LayerBase.h"

class PlainLayer : public LayerBase {
 public:
  void Create() override;
  void Initialize() override;
};
