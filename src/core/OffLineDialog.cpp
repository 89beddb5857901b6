/*
 * Hides the notice on a close tap, then requests the remote data.
 */
#include "core/OffLineDialog.h"

#include "core/GameManager.h"

void OffLineDialog::Create() {
  DialogBase::Create();
  SetPointerClick("btn_close", [this] {
    Hide(true);
    GameManager::Instance()->GetRemoteData();
  });
}
