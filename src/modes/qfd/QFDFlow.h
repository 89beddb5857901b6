// What the evidence-board screens share: a case has five sections; the first
// four are searched on the picture (QFDPlayLayer), the fifth is answered on the
// tool view (PlayToolLayer) by dropping the decisive evidence on a suspect. Every
// screen that enters play picks its screen by that rule.
#pragma once
#include <cstdint>
#include <string>

namespace QFDFlow {
inline constexpr int32_t kToolSection = 4;
inline constexpr const char* kPlayLayer = "QFDPlayLayer";
inline constexpr const char* kToolLayer = "PlayToolLayer";
inline constexpr const char* kTopLayer = "QFDTopLayer";
inline constexpr const char* kListLayer = "QFDStageSelectLayer";
inline constexpr const char* kClearLayer = "QFDClearLayer";
inline constexpr const char* kMissLayer = "QFDMissLayer";
inline constexpr const char* kRetryLayer = "QFDRetryLayer";
inline constexpr const char* kNextLayer = "QFDNextLayer";

// "PlayToolLayer" for the fifth section (index 4), "QFDPlayLayer" for any other.
std::string PlayLayerForSection(int32_t section);
// The same for GameManager.CurrentSection.
std::string CurrentPlayLayer();
// The cleared sections enlarged, five spaces, all sections: "<size=50>3</size>     15".
std::string ClearCountText();
// Whether entering from `prevLayer` begins a case (the list or the title).
bool IsCaseStart(const std::string& prevLayer);
}  // namespace QFDFlow
