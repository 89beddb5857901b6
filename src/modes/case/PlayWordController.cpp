/*
 * Moves characters between offered tiles and answer slots; the same component plays both roles. A
 * tile uses _id and _isOff, while a slot uses _selectId to remember which tile its character came
 * from. SelectEvent copies a tile's word and id into a slot, and AnswerEvent follows that id back
 * to free the tile. Both reach the other side through the lists held by PlayLayer, so those must
 * be collected first.
 */
#include "modes/case/PlayWordController.h"

#include <charconv>

#include "core/UIManager.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/case/CaseFlow.h"
#include "modes/case/CasePlaySupport.h"
#include "modes/case/PlayLayer.h"

namespace {
// Hidden slots and objects without the component do not count as empty. A list with no active slot
// is therefore full.
bool SlotsFull(const std::vector<eng::GameObject*>& slots) {
  for (eng::GameObject* slot : slots) {
    if (!slot || !slot->activeSelf()) continue;
    auto* c = slot->GetComponent<PlayWordController>();
    if (c && c->GetWord().empty()) return false;
  }
  return true;
}
}  // namespace

// The whole rest of the name must be a positive number: "Word_3a", "Word_0" and a number too large
// for int32_t all give 0. That value is free to mean "no tile" in _selectId.
int32_t PlayWordController::IdFromName(const std::string& name) {
  static const std::string prefix = "Word_";
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
  int32_t id = 0;
  const char* begin = name.data() + prefix.size();
  const char* end = name.data() + name.size();
  auto [ptr, ec] = std::from_chars(begin, end, id);
  return ec == std::errc() && ptr == end && id > 0 ? id : 0;
}

void PlayWordController::Awake() {
  if (eng::GameObject* t = gameObject().Find("Text")) _text = t->GetComponent<eng::Text>();
  _id = IdFromName(gameObject().name());
  // Taps on a tile or a slot click like every button; the panel's own calls do not.
  gameObject().RegisterMessage("SelectEvent", [this] {
    CasePlaySupport::PlayClick();
    SelectEvent();
  });
  gameObject().RegisterMessage("AnswerEvent", [this] {
    CasePlaySupport::PlayClick();
    AnswerEvent();
  });
}

PlayLayer* PlayWordController::Layer() const {
  PlayLayer* play = CaseFlow::PlayScreen();
  if (!play) eng::LogWarning("PlayWordController: no play screen \"" + CaseFlow::PlayLayerName() + "\" for the word panel");
  return play;
}

// The colour is reset together with the sprite because SelectEvent greys the tile as well as
// swapping its picture.
void PlayWordController::InitSelect() {
  if (auto* image = gameObject().GetComponent<eng::Image>()) {
    image->SetSprite(kSelectSprite);
    image->SetColor({1, 1, 1, 1});
  }
}

void PlayWordController::SelectInit() {
  _isOff = false;
  InitSelect();
}

void PlayWordController::SetWord(const std::string& word) {
  _word = word;
  if (_text) _text->SetText(word);
}

void PlayWordController::SelectEvent() {
  PlayLayer* play = Layer();
  if (!play) return;
  auto& slots = play->GetMojiAnswerList();
  // Checked before anything changes, so a tap refused for want of a slot leaves the tile usable.
  if (SlotsFull(slots) || _isOff) return;
  _isOff = true;
  if (auto* image = gameObject().GetComponent<eng::Image>()) {
    image->SetSprite(kUsedSprite);
    image->SetColor({0.9f, 0.9f, 0.9f, 1});
  }
  for (eng::GameObject* slot : slots) {
    if (!slot || !slot->activeSelf()) continue;
    auto* c = slot->GetComponent<PlayWordController>();
    // Skips filled slots, so a gap made by giving back a character in the middle is filled before
    // the slots after it.
    if (!c || !c->GetWord().empty()) continue;
    c->SetWord(_word);
    c->SetSelectId(_id);
    break;
  }
  // Asked again after filling, so the dialog opens on the tap that takes the last empty slot.
  if (SlotsFull(slots)) UIManager::Instance()->ShowDialog("MojiSelectionDialog");
}

void PlayWordController::AnswerEvent() {
  // Zero means no tile has filled this slot, so tapping an empty slot does nothing.
  if (_selectId == 0) return;
  PlayLayer* play = Layer();
  if (!play) return;
  for (eng::GameObject* tile : play->GetMojiSelectList()) {
    auto* c = tile ? tile->GetComponent<PlayWordController>() : nullptr;
    if (!c || c->GetId() != _selectId) continue;
    SetWord("");
    // The tile kept its own word while it was used, so restoring its look and state is enough to
    // offer it again.
    c->SelectInit();
    break;
  }
  _selectId = 0;
}
