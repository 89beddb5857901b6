// What the before-and-after screens share: their layer names, the rule that
// sends a cleared section to the answer or straight to the result, and the
// ad step of their clear and miss screens (networks 3 and 4 both show ADG).
#pragma once
#include <cstdint>

namespace eng { class GameObject; }
class TrapSequence;

class KQFlow {
 public:
  static constexpr const char* kTop = "KQTopLayer";
  static constexpr const char* kList = "KQStageSelectLayer";
  static constexpr const char* kPlay = "KQPlayLayer";
  static constexpr const char* kClear = "KQClearLayer";
  static constexpr const char* kMiss = "KQMissLayer";
  static constexpr const char* kRetry = "KQRetryLayer";
  static constexpr const char* kNext = "KQNextLayer";
  static constexpr const char* kResult = "KQResultLayer";
  // The section whose picture is only revealed, never played.
  static constexpr int32_t kRevealSection = 4;
  // Cases of this many sections or more end with the reveal.
  static constexpr int32_t kRevealCaseSections = 5;

  // Entry of a clear or miss screen after the base layer's step: the banner
  // hidden, the trap counted, and when no trap is due a rectangle (ADG for
  // every network but 0, 1 and 2) or, with rectangles off, the banner. The ad
  // frame is left as it is, except that the banner path hides it. Returns the
  // network drawn, or -1 when none was.
  static int32_t EnterJudged(TrapSequence& trap, eng::GameObject* adFrame);
};
