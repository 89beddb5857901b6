// Small pieces the question, hint, review and questionnaire dialogs share (the
// selection and the sounds come from CaseFlow).
#pragma once

class DialogBase;

namespace CaseDialogSupport {

// Writes the save file now (save.json, then its backup).
void SaveProgress();
// Opens the store page of the review prompts: ShareLink of the "status" record.
// Only http and https addresses are opened; anything else is logged and refused.
void OpenReviewLink();
// Hides `dialog`; the dimmer fades out only when no other dialog stays open under it.
void HideKeepingDimmer(DialogBase& dialog);
// The scene's play screen, when it is a case play screen: its timer starts counting
// and, for scenes that fade each section's picture in, the fade starts.
void StartPlayAfterQuestion();
// The play screen's timer counts again (a dialog that paused it closes).
void ResumePlayTimer();

}  // namespace CaseDialogSupport
