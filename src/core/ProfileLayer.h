// A plain information screen; its content is built in the scene.
#pragma once
#include "core/LayerBase.h"

class ProfileLayer : public LayerBase {
 public:
  void DeclareFields(eng::FieldSet& f) override;
  void Create() override;
  void Initialize() override;

 private:
  bool _isFirstOpen = true;
};
