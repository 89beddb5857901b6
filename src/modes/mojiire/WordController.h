// A slot or a character tile of the character-fill screen. It behaves as the
// case word panel's tile in every point: both reach the scene's play screen
// (GameManager.PlayLayerName), which on the character-fill build is
// "MojiireLayer".
#pragma once
#include "modes/case/PlayWordController.h"

class WordController : public PlayWordController {};
