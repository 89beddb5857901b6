// A count-up time limit shown on the slider "timer"; runs its action once when
// the limit is passed. Screens pause it while a dialog is open.
#pragma once
#include <functional>

#include "engine/scene/Component.h"

namespace eng { class Slider; }

class Timer : public eng::Component {
 public:
  void DeclareFields(eng::FieldSet& f) override;  // "_gameTime"
  void Create();
  void Initialize();
  void Update() override;

  bool IsCount = false;
  std::function<void()> TimeUpCallback;
  float time() const { return _time; }
  bool isTimeUp() const { return _isTimeUp; }

 private:
  float _gameTime = 60;
  eng::Slider* _timer = nullptr;
  float _time = 0;
  bool _isTimeUp = false;
};
