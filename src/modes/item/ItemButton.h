// An item slot's button on the item play screen: a tap picks the slot's item
// number (ItemPlayLayer::SetConfirm) and, when the screen takes the pick, shows
// the slot's picture in the answer image over the case picture.
#pragma once
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/FieldSet.h"

class ItemPlayLayer;

class ItemButton : public eng::Component {
 public:
  // "_itemNum" (the number CorrectNumber names), "_picture" (the slot's picture,
  // default its child "image"), "_answerImage" (the object that shows the pick:
  // its child "picture" when it has one, else its own image).
  void DeclareFields(eng::FieldSet& f) override;
  void Start() override;
  void OnClick();

  int32_t itemNum() const { return _itemNum; }

 private:
  ItemPlayLayer* Layer() const;
  void ShowPicked();

  int32_t _itemNum = 0;
  eng::ObjectRef _picture, _answerImage;
};
