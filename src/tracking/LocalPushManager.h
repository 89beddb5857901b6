// The two come-back reminders: scheduled whenever the game goes to the background
// (72 h and 168 h ahead, texts PUSH_TEXT_48H and PUSH_TEXT_168H, title "Come Back!!")
// and withdrawn, with every other pending one, when it returns.
#pragma once
#include <cstdint>

#include "engine/scene/Component.h"

class LocalPushManager : public eng::Component {
 public:
  static constexpr int32_t DELAY_TIME3 = 259200;  // 72 hours, although its text is named 48
  static constexpr int32_t DELAY_TIME7 = 604800;  // 168 hours
  static constexpr const char* kTitle = "Come Back!!";

  void Awake() override;
  void OnApplicationPause(bool paused) override;
};
