/*
 * Ties each case dialog class to a type name spelled exactly like the class, so the registry knows
 * it by that name; a new case dialog needs its own line here.
 */
#include "engine/scene/ComponentRegistry.h"
#include "modes/case/CaseComponents.h"
#include "modes/case/HintDialog.h"
#include "modes/case/QandADialog.h"
#include "modes/case/QuestionDialog.h"
#include "modes/case/QuestionImageDialog.h"
#include "modes/case/ReviewDialog.h"

void RegisterCaseDialogComponents(eng::ComponentRegistry& registry) {
  registry.Register<QuestionDialog>("QuestionDialog");
  registry.Register<QuestionImageDialog>("QuestionImageDialog");
  registry.Register<HintDialog>("HintDialog");
  registry.Register<ReviewDialog>("ReviewDialog");
  registry.Register<QandADialog>("QandADialog");
}
