/*
 * Registers the four interface animations under strings equal to their class names, so the
 * registry can tie each name to its type.
 */
#include "anim/AnimComponents.h"

#include "anim/IconAnimation.h"
#include "anim/ParaparaAnimation.h"
#include "anim/SpriteAnimation.h"
#include "anim/TextEffect.h"
#include "engine/scene/ComponentRegistry.h"

void RegisterAnimationComponents(eng::ComponentRegistry& registry) {
  registry.Register<ParaparaAnimation>("ParaparaAnimation");
  registry.Register<SpriteAnimation>("SpriteAnimation");
  registry.Register<IconAnimation>("IconAnimation");
  registry.Register<TextEffect>("TextEffect");
}
