#include "modes/case/CaseComponents.h"

#include "engine/scene/ComponentRegistry.h"

void RegisterCaseFlowComponents(eng::ComponentRegistry& registry) {}
