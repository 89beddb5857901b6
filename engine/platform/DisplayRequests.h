// engine/platform: what the game asks of the screen: portrait orientation and a
// target frame rate. The desktop window is portrait already; the app reads the
// frame rate it was asked for.
#pragma once

namespace eng {

class DisplayRequests {
 public:
  void RequestPortrait() { _portrait = true; }
  bool IsPortraitRequested() const { return _portrait; }
  // 1..240 frames a second; anything else is ignored with a log line.
  void SetTargetFrameRate(int fps);
  // 0 until the game asks.
  int TargetFrameRate() const { return _fps; }

 private:
  bool _portrait = false;
  int _fps = 0;
};

}  // namespace eng
