// A full-screen frontispiece picture that some cases show before their first
// question; closing it starts the question.
#pragma once
#include <string>
#include <vector>

#include "modes/case/IntroOverlay.h"

class FrontispieceLayer : public IntroOverlay {
 public:
  void DeclareFields(eng::FieldSet& f) override;  // + "frontispieceSprite"
  // Shows frontispieceSprite[num] in the child "Image".
  void SetImage(int num);
  void Close() override;

 private:
  std::vector<std::string> frontispieceSprite;
};
