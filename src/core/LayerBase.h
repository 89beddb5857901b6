// The base of every screen. A screen is a layer object named after its class;
// it binds its controls by child path ("btn_back", "Title/txt_title").
#pragma once
#include <functional>
#include <string>

#include "core/CustomClickEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldSet.h"
#include "engine/scene/GameObject.h"

class PointMater;

class LayerBase : public eng::Component {
 public:
  void DeclareFields(eng::FieldSet& f) override;
  // Once at start-up while the layer is registered.
  virtual void Create();
  // Each time the layer becomes the current one.
  virtual void Initialize();
  // Asked by a screen that wants this layer to prepare before it is entered.
  virtual void PreInitialize() {}

  eng::GameObject* _canvas = nullptr;
  PointMater* Point = nullptr;

 protected:
  void SetButtonOnClickEvent(const std::string& name, std::function<void()> action);
  void SetPointerDown(const std::string& name, std::function<void()> action);
  void SetPointerUp(const std::string& name, std::function<void()> action);
  void SetPointerClick(const std::string& name, std::function<void()> action);
  void FitImageToScreen(eng::RectTransform& rect);
  void FitImageToScreenWidth(eng::RectTransform& rect);
  // The child at `path`, logging "対象のUIが見つかりません.:{path}" when missing.
  eng::GameObject* FindChild(const std::string& path) const;
  template <class T>
  T* FindChildComponent(const std::string& path) const {
    eng::GameObject* o = FindChild(path);
    return o ? o->GetComponent<T>() : nullptr;
  }

 private:
  eng::ObjectRef _canvasRef;
};

// Binding helpers shared by layers and dialogs.
namespace Binding {
CustomClickEvent* ClickEventOf(eng::GameObject& obj);
void Register(eng::GameObject& obj, CustomClickEvent::CallbackType type, std::function<void()> action);
void AddButtonClick(eng::GameObject& obj, std::function<void()> action);
}  // namespace Binding
