// The interface animations a scene may attach to its objects: ParaparaAnimation,
// SpriteAnimation, IconAnimation and TextEffect.
#pragma once

namespace eng { class ComponentRegistry; }

void RegisterAnimationComponents(eng::ComponentRegistry& registry);
