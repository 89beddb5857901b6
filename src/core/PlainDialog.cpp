/*
 * Makes btn_close call SetIsPlayingLater and then hide the dialog.
 */
#include "core/PlainDialog.h"

void PlainDialog::Create() {
  DialogBase::Create();
  SetPointerClick("btn_close", [this] {
    SetIsPlayingLater();
    Hide(true);
  });
}
