#include "modes/case/CaseComponents.h"

#include "engine/scene/ComponentRegistry.h"

void RegisterCaseDialogComponents(eng::ComponentRegistry& registry) {}
