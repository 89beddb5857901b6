// The first screen: waits for the content and the progress, then moves on.
#pragma once
#include <string>

#include "core/LayerBase.h"

class SplashLayer : public LayerBase {
 public:
  void DeclareFields(eng::FieldSet& f) override;
  void Update() override;
  void ChangeTopLayer();

 private:
  std::string _sendLayerName = "PlayLayer";
  bool _isloaded = false;
};
