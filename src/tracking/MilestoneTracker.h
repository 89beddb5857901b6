// The once-per-installation milestones, sent when a section is finished. The content
// document names the sections (by TurnID) that count: Status.TenjinStageId for the
// Tenjin event, AdjustStageId1st / 2nd for the two Adjust events. Each is remembered
// in the preference store ("CPE_CLEAR_" + TurnID, "ADJUST_CLEAR_" + TurnID, 1 = sent)
// and saved at once, so a restart does not send it again.
#pragma once
#include <cstdint>
#include <string>

class MilestoneTracker {
 public:
  // The next screens, on entry, before CurrentSection advances: Tenjin, then Adjust,
  // for the section just finished.
  static void OnSectionFinished(int64_t turnId);
  // The cushion screen, on entry: the Tenjin milestone alone.
  static void OnCushionEntry(int64_t turnId);
  // The TurnID of the selected case's current section (0 when there is none).
  static int64_t CurrentTurnId();

  static std::string TenjinKey(int64_t turnId) { return "CPE_CLEAR_" + std::to_string(turnId); }
  static std::string AdjustKey(int64_t turnId) { return "ADJUST_CLEAR_" + std::to_string(turnId); }

 private:
  static void SendTenjin(int64_t turnId, bool fullLog);
  static void SendAdjust(int64_t turnId);
};
