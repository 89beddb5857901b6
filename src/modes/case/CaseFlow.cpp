/*
 * Connects the case screens to the shared game state: the selection held by GameManager, the
 * downloaded case list, and the layer, save, sound and share managers. Lookups turn the selected
 * indices into a case or section after a bounds check, and log failures under the caller's name.
 * GameManager must exist before the selection is read, whereas sound, saving and sharing are
 * skipped when their managers are absent.
 */
#include "modes/case/CaseFlow.h"

#include <algorithm>
#include <charconv>

#include "content/EditorSettingData.h"
#include "content/RemoteDataManager.h"
#include "core/ExUtils.h"
#include "core/GameManager.h"
#include "core/LayerBase.h"
#include "core/LayerManager.h"
#include "core/UIManager.h"
#include "engine/app/App.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "modes/case/PlayLayer.h"
#include "progress/SaveManager.h"
#include "progress/SoundManager.h"
#include "tracking/ShareManager.h"

void CaseFlow::PlaySound(const char* id) {
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(id);
}

// The index counts from 0. The result points into the shared case list, so it must not be kept
// across anything that replaces or resizes that list.
StageData* CaseFlow::StageAt(int32_t index, const std::string& who) {
  auto& cases = RemoteDataManager::GetData();
  if (index < 0 || size_t(index) >= cases.size()) {
    eng::LogWarning(who + ": case " + std::to_string(index) + " is not in the case list (" +
                    std::to_string(cases.size()) + " cases)");
    return nullptr;
  }
  return &cases[size_t(index)];
}

StageData* CaseFlow::SelectedStage(const std::string& who) {
  return StageAt(GameManager::Instance()->SelectStageNumber, who);
}

const Section* CaseFlow::CurrentSectionData(const std::string& who) {
  StageData* stage = SelectedStage(who);
  if (!stage) return nullptr;
  int32_t section = GameManager::Instance()->CurrentSection;
  if (section < 0 || size_t(section) >= stage->Section.size()) {
    eng::LogWarning(who + ": case " + std::to_string(stage->StageId) + " has no section " + std::to_string(section) +
                    " (" + std::to_string(stage->Section.size()) + " sections)");
    return nullptr;
  }
  return &stage->Section[size_t(section)];
}

// Checks the same bounds as StageAt but without a warning, so an invalid selection simply counts
// as 0 sections.
int32_t CaseFlow::SectionCount() {
  auto& cases = RemoteDataManager::GetData();
  int32_t index = GameManager::Instance()->SelectStageNumber;
  if (index < 0 || size_t(index) >= cases.size()) return 0;
  return int32_t(cases[size_t(index)].Section.size());
}

int32_t CaseFlow::CaseCount() { return int32_t(RemoteDataManager::GetData().size()); }

int32_t CaseFlow::SelectedIndex() {
  const std::string& name = GameManager::Instance()->SelectStageName;
  int32_t value = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
  // The whole string has to be a number: "12" gives 12, while "12a", an empty name or an
  // overflowing value logs a warning and gives 0. A negative number parses, so callers still need
  // a bounds check.
  if (error != std::errc() || end != name.data() + name.size()) {
    eng::LogWarning("SelectStageName \"" + name + "\" is not a case index; 0 is used");
    return 0;
  }
  return value;
}

int32_t CaseFlow::SectionNumber() { return GameManager::Instance()->CurrentSection + 1; }

// CurrentSection counts from 0 and SectionNumber from 1, so case number 3 with CurrentSection 1
// gives "3_2".
std::string CaseFlow::EventSuffix() { return std::to_string(CaseNumber()) + "_" + std::to_string(SectionNumber()); }

std::string CaseFlow::ListLayerName() {
  return GameManager::Instance()->_useStageSelectPage ? "StageSelectPageLayer" : "StageSelectLayer";
}

std::string CaseFlow::PlayLayerName() { return GameManager::Instance()->PlayLayerName; }

void CaseFlow::ChangeLayer(const std::string& name, bool header) {
  LayerManager::Instance()->ChangeLayer(name, header);
}

std::string CaseFlow::ShareText() {
  StageData* stage = SelectedStage("share text");
  return ExUtils::Format(EditorSettingData::Get().SHARE_TEXT,
                         {stage ? stage->StageName : std::string(), std::to_string(SectionNumber())});
}

void CaseFlow::Share(const std::string& text) {
  if (auto* share = ShareManager::Instance()) share->Share(text);
}

// The selection is held both as a number and as text, and SelectedIndex reads the text while
// SelectedStage reads the number, so both are reset together before saving.
void CaseFlow::ReturnToFirstCase() {
  auto* gm = GameManager::Instance();
  gm->LastCompletedLevel = 0;
  gm->LastCompletedSection = 0;
  gm->SelectStageNumber = 0;
  gm->SelectStageName = "0";
  gm->SaveProgress();
}

// Moves the point only when the section being played is the stored one. With case 2, section 3
// stored, playing that section stores 4, while replaying section 1 changes nothing. This changes
// memory only; StoreContinuePoint saves it.
void CaseFlow::AdvanceContinuePoint() {
  auto* gm = GameManager::Instance();
  if (gm->LastCompletedLevel == gm->SelectStageNumber && gm->LastCompletedSection == gm->CurrentSection)
    gm->LastCompletedSection += 1;
}

void CaseFlow::StoreContinuePoint() { GameManager::Instance()->SaveProgress(); }

void CaseFlow::SaveGame() {
  if (auto* save = SaveManager::Instance()) save->Save();
}

eng::GameObject* CaseFlow::PlayLayerObject() {
  LayerBase* layer = LayerManager::Instance()->GetLayer(PlayLayerName());
  if (!layer) {
    eng::LogWarning("no play screen named \"" + PlayLayerName() + "\" among the layers");
    return nullptr;
  }
  return &layer->gameObject();
}

// Unlike PlayLayerObject, this stays silent and also gives null when the layer exists but is not a
// PlayLayer, or when there is no LayerManager yet.
PlayLayer* CaseFlow::PlayScreen() {
  auto* layers = LayerManager::Instance();
  return layers ? dynamic_cast<PlayLayer*>(layers->GetLayer(PlayLayerName())) : nullptr;
}

void CaseFlow::ShowQuestion() {
  eng::GameObject* play = PlayLayerObject();
  // Sent as a message rather than a call on PlayLayer, so other kinds of play screen can answer it
  // too.
  if (play && !play->SendMessage("ShowQuestion"))
    eng::LogWarning(play->name() + " does not answer ShowQuestion; the question is not shown");
}

bool CaseFlow::PlayLayerUsesWords() {
  eng::GameObject* play = PlayLayerObject();
  return play && play->SendMessage("IsMojire");
}

void CaseFlow::FadeOutDimmer(eng::GameObject& owner, float seconds, std::function<void()> then) {
  eng::GameObject* over = UIManager::Instance()->overFade();
  auto seq = owner.scene().app()->tweens().Sequence(&owner);
  if (over) seq->Append(eng::DOFadeObject(*over, 0, seconds));
  // The callback runs even without a dimmer. The dimmer is switched off before `then`, so `then`
  // may switch it on again for the next screen.
  seq->AppendCallback([over, then = std::move(then)] {
    if (over) over->SetActive(false);
    if (then) then();
  });
}

void CaseFlow::SetScrollText(eng::Text* text, eng::ScrollRect* scroll, const std::string& value) {
  if (!text) return;
  text->SetText(value);
  float viewport = scroll && scroll->viewport() ? scroll->viewport()->rect().Size().y : 0;
  eng::RectTransform& rect = text->rectTransform();
  // The new text must be set before it is measured. The box is never shorter than the viewport:
  // with a viewport of 400, a text height of 300 gives 400 and one of 500 gives 524. Scrolling to
  // the top comes last, once the size is final.
  rect.SetSizeDelta({rect.sizeDelta().x, std::max(viewport, text->PreferredHeight() + 24)});
  if (scroll) scroll->ScrollToTop();
}
