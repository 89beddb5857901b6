/*
 * Hides the notice on a close tap, then starts a network check.
 */
#include "core/NetworkDialog.h"

#include "core/GameManager.h"

void NetworkDialog::Create() {
  DialogBase::Create();
  SetPointerClick("btn_close", [this] {
    Hide(true);
    GameManager::Instance()->CheckNetwork();
  });
}
