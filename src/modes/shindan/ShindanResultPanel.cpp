#include "modes/shindan/ShindanResultPanel.h"

#include "core/GameManager.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldSet.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/shindan/ShindanSupport.h"

void ShindanResultPanel::DeclareFields(eng::FieldSet& f) {
  f.Add("_typeNames", _typeNames);
  f.Add("_typeTexts", _typeTexts);
  f.Add("_typeImages", _typeImages);
}

void ShindanResultPanel::OnEnable() {
  // Both diagnosis screens complete the case before the result: the selection
  // has moved on to the next case.
  auto* gm = GameManager::Instance();
  if (!gm) return;
  int32_t finished = gm->SelectStageNumber - 1;
  Show(ShindanSupport::DiagnosisOf(finished));
  // The panel is also enabled with its layer when the scene starts, before any
  // case is done: only a finished case without a diagnosis is worth a warning.
  if (!_shown && finished >= 0)
    eng::LogWarning("ShindanResultPanel: the finished case has no diagnosis; no type is shown");
}

const std::string& ShindanResultPanel::Entry(const std::vector<std::string>& list, int32_t num) {
  static const std::string none;
  return num >= 1 && size_t(num) <= list.size() ? list[size_t(num - 1)] : none;
}

void ShindanResultPanel::Show(int32_t num) {
  _shown = num >= 1 && num <= ShindanSupport::kAnswers ? num : 0;
  auto text = [this](const char* path, const std::string& value) {
    if (auto* o = gameObject().Find(path))
      if (auto* t = o->GetComponent<eng::Text>()) t->SetText(value);
  };
  text("name", Entry(_typeNames, _shown));
  text("text", Entry(_typeTexts, _shown));
  if (auto* o = gameObject().Find("picture")) {
    const std::string& picture = Entry(_typeImages, _shown);
    o->SetActive(!picture.empty());
    if (auto* image = o->GetComponent<eng::Image>(); image && !picture.empty()) image->SetSprite(picture);
  }
}
