// The scene fields the animation components share: an ease and a loop kind, both
// written by name in the scene ("OutQuad", "Yoyo").
#pragma once
#include <string_view>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenBase.h"

namespace eng { class FieldSet; }

void AddEaseField(eng::FieldSet& fields, std::string_view name, eng::Ease& ease);
void AddLoopTypeField(eng::FieldSet& fields, std::string_view name, eng::LoopType& loopType);
