/*
 * Ties the title screen's sound switch to GameManager's IsBGM, which InitialSound reads and the
 * button flips, and names the layers behind the list and start buttons.
 */
#include "modes/kq/KQTopLayer.h"

#include "core/GameManager.h"
#include "core/OpeningLayer.h"
#include "engine/core/Log.h"
#include "modes/kq/KQFlow.h"
#include "progress/SoundManager.h"

void KQTopLayer::OnPointerBtnBGM() {
  auto* gm = GameManager::Instance();
  // Flipped first, since both the music call and the sprite below go by the new value. The sprite
  // changes even without a sound manager.
  gm->IsBGM = !gm->IsBGM;
  if (auto* sound = SoundManager::Instance()) {
    if (gm->IsBGM) sound->PlayMusic("bgk_music");
    else sound->StopMusic("bgk_music");
  }
  ShowSoundSprite(gm->IsBGM);
}

void KQTopLayer::ShowOpening() {
  eng::Log(std::string("IsFirstOpen : ") + (GameManager::Instance()->IsFirstOpen ? "True" : "False"));
  TopLayer::ShowOpening();
}

std::string KQTopLayer::ListLayerName() const { return KQFlow::kList; }

std::string KQTopLayer::StartLayerName() const { return KQFlow::kPlay; }

bool KQTopLayer::InitialSound() const { return GameManager::Instance()->IsBGM; }

// The overlay plays the mode its own template sets.
int32_t KQTopLayer::OpeningMode(const ::OpeningLayer& opening) const { return opening._isOpening; }
