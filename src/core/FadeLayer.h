// The cover drawn while the screen changes behind it.
#pragma once
#include <string>

#include "core/LayerBase.h"

namespace eng { class Image; }

class FadeLayer : public LayerBase {
 public:
  void Create() override;
  void CrossFade(const std::string& name, bool dispHeader);

 private:
  eng::Image* _bg = nullptr;
};
