/*
 * Gives screens their start-up and entry steps and binds controls found by child path. Create
 * resolves the canvas and the points component once; Initialize runs on each entry and relies on
 * what Create found. The Set methods look a child up and hand it to the Binding helpers, which
 * attach the missing component when needed.
 */
#include "core/LayerBase.h"

#include "core/ModelManager.h"
#include "core/UIManager.h"
#include "core/GameManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "progress/PointMater.h"

using eng::GameObject;

namespace Binding {
// Reuses an existing component, so the down, up and click callbacks of one object sit on the same
// CustomClickEvent.
CustomClickEvent* ClickEventOf(GameObject& obj) {
  if (auto* c = obj.GetComponent<CustomClickEvent>()) return c;
  return obj.AddComponent<CustomClickEvent>();
}

void Register(GameObject& obj, CustomClickEvent::CallbackType type, std::function<void()> action) {
  ClickEventOf(obj)->RegisterCallback(type, std::move(action), CustomClickEvent::Animation::Default);
}

void AddButtonClick(GameObject& obj, std::function<void()> action) {
  auto* button = obj.GetComponent<eng::Button>();
  if (!button) button = obj.AddComponent<eng::Button>();
  button->AddOnClick(std::move(action));
}
}  // namespace Binding

void LayerBase::DeclareFields(eng::FieldSet& f) { f.Add("_canvas", _canvasRef); }

void LayerBase::Create() {
  _canvas = _canvasRef.get();
  // Without a canvas set in the scene data, the grandparent is taken. The result may still be
  // null, and the two Fit methods then do nothing.
  if (!_canvas) {
    GameObject* parent = gameObject().parent();
    _canvas = parent ? parent->parent() : nullptr;
  }
  Point = gameObject().GetComponent<PointMater>();
}

void LayerBase::Initialize() {
  // LayerManager switches all layers off before calling this, so an override that does not call
  // the base version has to activate its object itself.
  gameObject().SetActive(true);
  if (auto* ui = UIManager::Instance()) ui->SetHeaderItem();
  if (auto* m = ModelManager::Instance()) {
    // Drops the previous screen's gestures. AddGestureCallback ignores a direction that is already
    // taken, so a screen must add its own after this call.
    m->RemoveGetstureCallback(ModelManager::FlickDirection::Right);
    m->RemoveGetstureCallback(ModelManager::FlickDirection::Left);
  }
  if (Point) {
    eng::Log("setactice");
    Point->SetParamater(GameManager::Instance()->ClassPoint);
  }
}

GameObject* LayerBase::FindChild(const std::string& path) const {
  GameObject* o = gameObject().Find(path);
  if (!o) eng::Log("対象のUIが見つかりません.:" + path);
  return o;
}

void LayerBase::SetButtonOnClickEvent(const std::string& name, std::function<void()> action) {
  if (GameObject* o = FindChild(name)) Binding::AddButtonClick(*o, std::move(action));
}

void LayerBase::SetPointerDown(const std::string& name, std::function<void()> action) {
  if (GameObject* o = FindChild(name)) Binding::Register(*o, CustomClickEvent::CallbackType::PointerDown, std::move(action));
}

void LayerBase::SetPointerUp(const std::string& name, std::function<void()> action) {
  if (GameObject* o = FindChild(name)) Binding::Register(*o, CustomClickEvent::CallbackType::PointerUp, std::move(action));
}

void LayerBase::SetPointerClick(const std::string& name, std::function<void()> action) {
  if (GameObject* o = FindChild(name)) Binding::Register(*o, CustomClickEvent::CallbackType::PointerClick, std::move(action));
}

// Takes both canvas sides, so the picture's proportions may change; the width version below keeps
// them.
void LayerBase::FitImageToScreen(eng::RectTransform& rect) {
  if (_canvas) rect.SetSize(_canvas->rect().Size());
}

void LayerBase::FitImageToScreenWidth(eng::RectTransform& rect) {
  if (!_canvas) return;
  eng::Vec2 size = rect.Size();
  float width = _canvas->rect().Size().x;
  if (size.x <= 0) return;  // avoid dividing by zero for an unsized picture
  // On a canvas 1080 wide, a 540 by 300 picture becomes 1080 by 600.
  rect.SetSize({width, size.y * width / size.x});
}
