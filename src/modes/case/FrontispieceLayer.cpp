/*
 * Swaps the overlay's picture by index and, on the first close only, passes control to the
 * question through the base class's closing steps.
 */
#include "modes/case/FrontispieceLayer.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

void FrontispieceLayer::DeclareFields(eng::FieldSet& f) {
  IntroOverlay::DeclareFields(f);
  f.Add("frontispieceSprite", frontispieceSprite);
}

void FrontispieceLayer::SetImage(int num) {
  // The sign test comes first because size_t(num) would turn -1 into a huge number; with three
  // pictures, 0 to 2 pass.
  if (num < 0 || size_t(num) >= frontispieceSprite.size()) {
    eng::LogWarning("FrontispieceLayer: no frontispiece picture " + std::to_string(num) + " (" +
                    std::to_string(frontispieceSprite.size()) + " pictures)");
    return;
  }
  eng::GameObject* o = gameObject().FindByName("Image");
  auto* image = o ? o->GetComponent<eng::Image>() : nullptr;
  if (image) image->SetSprite(frontispieceSprite[size_t(num)]);
}

void FrontispieceLayer::Close() {
  if (BeginClose()) HandOverToQuestion();
}
