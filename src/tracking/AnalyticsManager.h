// The game's side of Firebase Analytics and GameAnalytics: named events without
// parameters, the start-up sequence, and the case events the screens send.
//   "Play_" c "_" s, "Clear_" c "_" s, "Miss_" c "_" s   c = SelectStageName + 1, s = CurrentSection + 1
//   "BounusHint" StageId "_" s
// GameManager.SendFirebaseLogEvent calls LogEvent.
#pragma once
#include <cstdint>
#include <string>

class AnalyticsManager {
 public:
  // One Firebase event with that name and no parameters.
  static void LogEvent(const std::string& name);
  // The game controller's start: GameAnalytics on, Firebase collection on, the
  // app-open event and "Top", and the dependency check (which sends both again).
  static void StartUp();

  // "Play", "Clear" or "Miss" for the selected case and section, followed by the
  // log line "### Firebase Analytics Log Event : <kind> ### c_s".
  static void SendStageEvent(const std::string& kind);
  // "BounusHint" + stageId + "_" + (CurrentSection + 1).
  static void SendHintEvent(int64_t stageId);

  // The names, without sending (tests).
  static std::string StageEventName(const std::string& kind, const std::string& selectStageName,
                                    int32_t currentSection);
  static std::string HintEventName(int64_t stageId, int32_t currentSection);
};
