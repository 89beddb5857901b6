// Small pieces the case lists, the play screen and the word panel share.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace eng {
class Component;
class Image;
class Text;
}  // namespace eng

namespace CasePlaySupport {
// Plays "btn_click".
void PlayClick();
// The case index in SelectStageName, or `fallback` when the text is not a number.
int32_t CaseIndexOf(const std::string& selectStageName, int32_t fallback);
// "StageSelectPageLayer" for scenes that set _useStageSelectPage, else "StageSelectLayer".
std::string ListLayerName();
// With Status.ReviewCount = R the review prompt takes the place of every
// (R + 1)-th question until the player has reviewed: due when the count of
// questions shown passes R.
bool ReviewPromptDue(int32_t questionsShown, bool reviewDone);
// Opens the review dialog set up to open the question dialog when it closes
// (the question dialog alone when the scene has no review dialog).
void ShowReviewPrompt();
// A header button's dialog: plays the click and, while the case is in play,
// stops play and opens `dialog` (ConfigDialog passes configTime: it shows after
// 0.5 s). False when play was off and nothing opened.
bool OpenPlayDialog(const char* dialog, bool configTime);
// A flick turns the open dialog of type `dialogType` one page back (toRight) or
// on, stopping at the first and the last page.
void FlickDialogPage(int32_t dialogType, bool toRight);
// The title plate on a case's first entry, run on `layer`: after 0.3 s the plate
// unfolds, 0.5 s later the case number and name appear, 2 s later the plate and
// the number fold away, and 1 s after that `finish` runs.
void PlayTitlePlate(eng::Component& layer, eng::Image* plate, eng::Text* stageText, eng::Text* titleText,
                    std::function<void()> finish);
// A case entered at a later section: the header comes in, the plate shows folded
// for 2 s, then `finish` runs. The entry is no longer a retry.
void ShowShortTitlePlate(eng::Component& layer, eng::Image* plate, eng::Text* stageText, eng::Text* titleText,
                         std::function<void()> finish);
// Number of characters (code points) of a UTF-8 text.
int32_t CharacterCount(const std::string& utf8);
}  // namespace CasePlaySupport
