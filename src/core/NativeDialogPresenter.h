// Draws the platform's two-button dialog (eng::NativeDialog) in the System layer:
// a dimmed backdrop that covers the game, a paper card with the message and the
// yes and no buttons. A tap answers the dialog; the next waiting one, if any,
// then takes its place.
#pragma once
#include "core/Singleton.h"

namespace eng {
class NativeDialog;
}

class NativeDialogPresenter : public Singleton<NativeDialogPresenter> {
 public:
  static constexpr const char* kPrefab = "prefabs/overlays/native_dialog.json";
  static constexpr const char* kObjectName = "NativeDialog";

  void Awake() override;
  void OnDestroy() override;

 private:
  void Present(eng::NativeDialog& dialog);
};
