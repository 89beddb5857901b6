// What the before-and-after screens share: their layer names and the rule that
// sends a cleared section to the answer or straight to the result.
#pragma once
#include <cstdint>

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
};
