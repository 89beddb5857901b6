#include "modes/case/CaseComponents.h"

#include "engine/scene/ComponentRegistry.h"

void RegisterCasePlayComponents(eng::ComponentRegistry& registry) {}
