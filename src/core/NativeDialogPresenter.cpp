/*
 * Builds a view for the platform dialog and sends taps back to it. Awake registers Present with
 * the dialog; each call of Present removes the old view and, if a dialog is showing, fills a new
 * one from the prefab. OnDestroy takes the registration back, because the stored function holds
 * this object.
 */
#include "core/NativeDialogPresenter.h"

#include "core/LayerBase.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "progress/SoundManager.h"

namespace {
void SetText(eng::GameObject& root, const char* path, const std::string& text) {
  if (eng::GameObject* o = root.Find(path))
    if (auto* t = o->GetComponent<eng::Text>()) t->SetText(text);
}
}  // namespace

void NativeDialogPresenter::Awake() {
  // An instance that fails to register never becomes the presenter.
  if (!RegisterInstance()) return;
  eng::NativeDialog& dialog = app().platform().dialog();
  dialog.SetPresenter([this, &dialog](const eng::NativeDialog&) { Present(dialog); });
}

void NativeDialogPresenter::OnDestroy() {
  // The platform is touched only while this app is still the current one.
  if (eng::App::Current() == &app()) app().platform().dialog().SetPresenter({});
  ReleaseInstance();
}

void NativeDialogPresenter::Present(eng::NativeDialog& dialog) {
  eng::Scene& scene = app().scene();
  eng::GameObject* system = scene.FindPath("Canvas/System");
  if (!system) {
    eng::LogWarning("NativeDialogPresenter: no Canvas/System to draw the dialog in");
    return;
  }
  // Removed before the IsShowing test, so a call with no dialog showing just clears the screen.
  if (eng::GameObject* old = system->Find(kObjectName)) {
    old->SetActive(false);
    scene.Destroy(old);
  }
  if (!dialog.IsShowing()) return;
  eng::GameObject* view = scene.Instantiate(kPrefab, system);
  if (!view) return;
  view->SetName(kObjectName);
  const eng::DialogTexts& texts = dialog.Texts();
  if (eng::GameObject* title = view->Find("Card/txt_title")) title->SetActive(!texts.title.empty());
  SetText(*view, "Card/txt_title", texts.title);
  SetText(*view, "Card/txt_message", texts.message);
  SetText(*view, "Card/btn_yes/label", texts.yesLabel);
  SetText(*view, "Card/btn_no/label", texts.noLabel);
  // The flag is captured as yes = yes because C++17 lambdas cannot capture a structured binding
  // directly.
  for (auto [path, yes] : {std::pair{"Card/btn_yes", true}, std::pair{"Card/btn_no", false}})
    if (eng::GameObject* button = view->Find(path))
      Binding::AddButtonClick(*button, [&dialog, yes = yes] {
        if (auto* s = SoundManager::Instance()) s->PlaySound("btn_click");
        // A tap that comes after the dialog was answered plays the sound but gives no second
        // answer.
        if (dialog.IsShowing()) dialog.Press(yes);
      });
}
