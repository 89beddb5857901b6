// engine/ui: registers the engine's UI component types under the names scene
// files use ("Canvas", "Image", "RawImage", "Text", "CanvasGroup", "Mask",
// "ScrollRect", "Slider", "Button", "UIContact").
#pragma once

namespace eng {

class ComponentRegistry;

void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace eng
