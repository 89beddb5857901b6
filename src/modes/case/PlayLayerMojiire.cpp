// The word panel of the play screen: the question picture, one slot per
// character of the answer (90 units apart, centred) and up to ten offered tiles.
#include "content/PicturePath.h"
#include "core/GameManager.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "modes/case/CasePlaySupport.h"
#include "modes/case/PlayLayer.h"
#include "modes/case/PlayWordController.h"
#include "modes/case/RowLayout.h"

namespace {
// Gives null both for a null object and for one without the component, so callers need a single
// check.
PlayWordController* WordOf(eng::GameObject* o) { return o ? o->GetComponent<PlayWordController>() : nullptr; }
}  // namespace

// Both lists hold plain pointers to the panel's children in child order. That order decides which
// slot is filled first and how the answer reads, and the lists must be collected again if the
// children change.
void PlayLayer::CollectMojiLists() {
  _mojiAnswerList.clear();
  _mojiSelectList.clear();
  if (!_mojiObj) return;
  if (eng::GameObject* answers = _mojiObj->Find("AnswerWord"))
    for (auto& c : answers->children()) _mojiAnswerList.push_back(c.get());
  if (eng::GameObject* select = _mojiObj->Find("SelectWord"))
    for (auto& c : select->children()) _mojiSelectList.push_back(c.get());
}

std::string PlayLayer::MojiSummaryPicture() const {
  return PicturePath(PictureKind::QuestionImage, currentSectionData.QuestionImage);
}

// An empty Correct counts as no word section, so the panel is never opened with zero slots to
// fill.
bool PlayLayer::IsWordSection() const { return _isMojiire && _hasSection && !currentSectionData.Correct.empty(); }

void PlayLayer::CheckMojiire() {
  if (_mojiObj) _mojiObj->SetActive(false);
  // Reset before the early returns, so after a section without a word panel MojiCancel finds no
  // slot to act on.
  _mojiSlotCount = 0;
  if (!IsWordSection()) return;
  if (!_mojiObj) {
    eng::LogWarning("PlayLayer: a word section but no word panel \"Mojiire\"");
    return;
  }
  // The panel shows its own picture in "summary", so the stage picture gives way to it.
  if (_stageImageObj) _stageImageObj->SetActive(false);
  _mojiObj->SetActive(true);
  if (eng::GameObject* summary = _mojiObj->Find("summary"))
    if (auto* image = summary->GetComponent<eng::Image>()) {
      std::string path = MojiSummaryPicture();
      image->SetSprite(path);
      if (path.empty() || !image->NativeSize()) eng::LogWarning("PlayLayer: the word panel picture \"" + path + "\" is missing");
    }

  int32_t offered = OfferedWordCount();
  // Tiles count from 0 but W counts from 1: tile 0 takes W(1). With 6 words offered, tiles 6 and
  // up get an empty word and are hidden.
  for (size_t k = 0; k < _mojiSelectList.size(); ++k) {
    PlayWordController* tile = WordOf(_mojiSelectList[k]);
    if (!tile) continue;
    // Clears the used look and the off state left by the previous section; without it a tile spent
    // there would ignore taps here.
    tile->SelectInit();
    const std::string& word = k < size_t(offered) ? currentSectionData.W(int(k) + 1) : std::string();
    tile->SetWord(word);
    // A tile with nothing to offer would fill a slot with nothing.
    _mojiSelectList[k]->SetActive(!word.empty());
  }

  int32_t letters = CasePlaySupport::CharacterCount(currentSectionData.Correct);
  if (size_t(letters) > _mojiAnswerList.size())
    eng::LogWarning("PlayLayer: the answer \"" + currentSectionData.Correct + "\" has " + std::to_string(letters) +
                    " characters but the panel only " + std::to_string(_mojiAnswerList.size()) + " slots");
  // With 3 letters and 5 slots, slots 0 to 2 stay active and slots 3 and 4 are hidden. Hiding is
  // what takes a slot out of play: filling, the full check and MojiAnswerWord all skip inactive
  // slots.
  for (size_t j = 0; j < _mojiAnswerList.size(); ++j) {
    eng::GameObject* slot = _mojiAnswerList[j];
    if (!slot) continue;
    slot->SetActive(true);
    slot->rect().SetLocalPosition({RowLayout::SlotX(letters, int(j)), 0});
    slot->SetActive(int32_t(j) < letters);
    if (PlayWordController* c = WordOf(slot)) {
      c->AnswerInit();
      c->SetWord("");
    }
  }
  // Capped at the slots that exist, so an answer of 12 characters on 10 slots gives 10 and
  // MojiCancel still indexes a real slot.
  _mojiSlotCount = std::min(letters, int32_t(_mojiAnswerList.size()));
}

// Empty slots add nothing and leave no mark: "A", "", "B" reads as "AB".
std::string PlayLayer::MojiAnswerWord() const {
  std::string word;
  for (eng::GameObject* slot : _mojiAnswerList)
    if (slot && slot->activeSelf())
      if (PlayWordController* c = WordOf(slot)) word += c->GetWord();
  return word;
}

// An exact string comparison, so the characters must stand in the same order as in Correct.
bool PlayLayer::MojiClearCheck() {
  bool match = _hasSection && MojiAnswerWord() == currentSectionData.Correct;
  eng::Log("### Moji : \"" + MojiAnswerWord() + "\" " + (match ? "correct" : "wrong"));
  return match;
}

// Empties the last visible slot, which need not be the one filled most recently: with 4 slots it
// is index 3. It calls AnswerEvent directly, so no click is heard, and a slot that is already
// empty stays as it is.
void PlayLayer::MojiCancel() {
  if (_mojiSlotCount <= 0 || size_t(_mojiSlotCount) > _mojiAnswerList.size()) return;
  if (PlayWordController* c = WordOf(_mojiAnswerList[size_t(_mojiSlotCount - 1)])) c->AnswerEvent();
}
