// A text that always shows the current detective class (ClassManager.NowClass),
// for the class dialog, whose pictures carry no words. The class changes right
// after the dialog opens, so the label follows it each frame.
#pragma once
#include <string>

#include "engine/scene/Component.h"

class ClassNameLabel : public eng::Component {
 public:
  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }

 private:
  void Refresh();
  std::string _shown;
  bool _hasShown = false;
};
