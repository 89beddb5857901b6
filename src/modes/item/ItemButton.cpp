/*
 * Turns a click on a slot into a pick. The button finds the play screen above it, offers its
 * number, and copies its picture to the answer image only when SetConfirm returns true.
 */
#include "modes/item/ItemButton.h"

#include "core/LayerBase.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "modes/case/CaseFlow.h"
#include "modes/item/ItemPlayLayer.h"

void ItemButton::DeclareFields(eng::FieldSet& f) {
  f.Add("_itemNum", _itemNum);
  f.Add("_picture", _picture);
  f.Add("_answerImage", _answerImage);
}

void ItemButton::Start() {
  Binding::Register(gameObject(), CustomClickEvent::CallbackType::PointerClick, [this] { OnClick(); });
}

void ItemButton::OnClick() {
  CaseFlow::PlayClick();
  ItemPlayLayer* layer = Layer();
  if (!layer) {
    eng::LogWarning("ItemButton " + gameObject().Path() + ": no ItemPlayLayer above it; the pick is lost");
    return;
  }
  // A refused pick leaves the answer image as it was.
  if (layer->SetConfirm(_itemNum)) ShowPicked();
}

ItemPlayLayer* ItemButton::Layer() const {
  // The search starts at the parent and ends at the nearest ancestor with the component, so
  // buttons may sit at any depth under the screen.
  for (eng::GameObject* o = gameObject().parent(); o; o = o->parent())
    if (auto* layer = o->GetComponent<ItemPlayLayer>()) return layer;
  return nullptr;
}

void ItemButton::ShowPicked() {
  // The "_picture" field wins; the child "image" is looked up only when it is unset.
  eng::GameObject* from = _picture ? _picture.get() : gameObject().Find("image");
  auto* source = from ? from->GetComponent<eng::Image>() : nullptr;
  eng::GameObject* answer = _answerImage.get();
  if (!answer) return;
  // A badge may frame the picture: then the picture is its child "picture".
  eng::GameObject* holder = answer->Find("picture") ? answer->Find("picture") : answer;
  if (auto* target = holder->GetComponent<eng::Image>(); target && source) target->SetSprite(source->sprite());
  answer->SetActive(true);
}
