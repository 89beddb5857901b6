/*
 * Picks a background and a class picture by index from two declared sprite lists and puts them on
 * the children "bg" and "class".
 */
#include "progress/ClassDialog.h"

#include "engine/render/Resources.h"
#include "engine/scene/FieldSet.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

void ClassDialog::DeclareFields(eng::FieldSet& f) {
  f.Add("_bgs", _bgs);
  f.Add("_classImages", _classImages);
}

void ClassDialog::Create() {
  DialogBase::Create();
  SetPointerClick("btn_close", [this] { Hide(true); });
}

void ClassDialog::SetImage(int bg, int classNumber) {
  auto show = [this](const char* child, const std::vector<std::string>& sprites, int index) {
    auto* o = gameObject().Find(child);
    auto* image = o ? o->GetComponent<eng::Image>() : nullptr;
    // Each picture is checked on its own: a bad index leaves that one unchanged.
    if (!image || index < 0 || size_t(index) >= sprites.size()) return;
    image->SetSprite(sprites[size_t(index)]);
    image->SetNativeSize();
  };
  show("bg", _bgs, bg);
  show("class", _classImages, classNumber);
}
