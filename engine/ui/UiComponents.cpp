/*
 * Fills the component registry with the UI component types, pairing each C++ type with the string
 * key it is looked up by; a key changed here no longer matches scene files that still carry the
 * old name, so both must change together.
 */
#include "engine/ui/UiComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIContact.h"

namespace eng {

void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Register<Canvas>("Canvas");
  registry.Register<Image>("Image");
  registry.Register<RawImage>("RawImage");
  registry.Register<Text>("Text");
  registry.Register<CanvasGroup>("CanvasGroup");
  registry.Register<Mask>("Mask");
  registry.Register<ScrollRect>("ScrollRect");
  registry.Register<Slider>("Slider");
  registry.Register<Button>("Button");
  registry.Register<UIContact>("UIContact");
}

}  // namespace eng
