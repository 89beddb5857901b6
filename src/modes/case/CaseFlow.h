// What the screens around a case (intro overlays, clear, miss, retry, next,
// score, cushion, confirm, result) share: the selection as numbers, the case and
// section being played, the way back to the case list, the share text, layer
// changes and the hand-over to the play screen.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
class ScrollRect;
class Text;
}  // namespace eng
class PlayLayer;
struct Section;
struct StageData;

class CaseFlow {
 public:
  // Where the clear burst plays: two world units above the centre in the old
  // 100-pixels-per-unit measure, i.e. 200 canvas units.
  static constexpr eng::Vec2 kClearBurstPosition{0, 200};

  // Plays a sound of the sound service ("btn_click", "stage_clear", ...).
  static void PlaySound(const char* id);
  static void PlayClick() { PlaySound("btn_click"); }

  // The selected case, or null with a log line naming `who` when the selection
  // lies outside the case list.
  static StageData* SelectedStage(const std::string& who);
  // The case at `index`, or null with a log line.
  static StageData* StageAt(int32_t index, const std::string& who);
  // The section being played, or null with a log line.
  static const Section* CurrentSectionData(const std::string& who);
  // Sections of the selected case (0 when there is none).
  static int32_t SectionCount();
  static int32_t CaseCount();

  // SelectStageName as a number; 0 (with a log line) when it is not one.
  static int32_t SelectedIndex();
  // The numbers players see: case index + 1, section index + 1.
  static int32_t CaseNumber() { return SelectedIndex() + 1; }
  static int32_t SectionNumber();
  // "<case>_<section>" of the event names ("Clear_4_2").
  static std::string EventSuffix();

  // "StageSelectPageLayer" for scenes that set _useStageSelectPage, else "StageSelectLayer".
  static std::string ListLayerName();
  // The play screen of this build (GameManager.PlayLayerName).
  static std::string PlayLayerName();
  // Behind the cover, header shown or hidden.
  static void ChangeLayer(const std::string& name, bool header);

  // EditorSettingData.SHARE_TEXT with {0} = the case name and {1} = section + 1.
  static std::string ShareText();
  static void Share(const std::string& text);

  // After the last case: the selection and both last-completed pointers go back
  // to the first case, stored and saved, so the next start begins there.
  static void ReturnToFirstCase();

  // The progress record is composed and the save file written now, so a crash
  // after a cleared section does not lose it.
  static void SaveGame();
  // Marks the section in play done where it is the continue point, and stores the
  // point where はじめる takes up play ("LAST_PLAYED_STAGE" / "LAST_PLAYED_SECTION").
  static void AdvanceContinuePoint();
  // Writes the save, then the continue point that points into it (a kill between the
  // two leaves the records ahead, never behind).
  static void StoreContinuePoint();

  // The play screen's object (under the layers), or null with a log line.
  static eng::GameObject* PlayLayerObject();
  // The play screen when it is the case play screen or a variant of it, else null.
  static PlayLayer* PlayScreen();
  // Runs ShowQuestion of the play screen.
  static void ShowQuestion();
  // Whether the play screen answers word sections (its _isMojiire).
  static bool PlayLayerUsesWords();

  // Sets the text that a scroll view scrolls and makes it as tall as its lines,
  // so a long explanation scrolls and a short one sits at the top.
  static void SetScrollText(eng::Text* text, eng::ScrollRect* scroll, const std::string& value);

  // The dimmer behind dialogs fades out over `seconds` and is switched off; then `then` runs.
  static void FadeOutDimmer(eng::GameObject& owner, float seconds, std::function<void()> then = {});
};
