/*
 * Puts the overlays, dialogs and screens shown around a case into the engine's component registry.
 * One call to the function below hands over each type together with a string that equals its class
 * name. It creates no component itself and keeps no state.
 */
#include "modes/case/CaseComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "modes/case/ClassNameLabel.h"
#include "modes/case/ClearLayer.h"
#include "modes/case/ConfirmLayer.h"
#include "modes/case/CushionLayer.h"
#include "modes/case/FrontispieceLayer.h"
#include "modes/case/MissLayer.h"
#include "modes/case/NextLayer.h"
#include "modes/case/PlayTitleLayer.h"
#include "modes/case/RestartDialog.h"
#include "modes/case/ResultLayer.h"
#include "modes/case/RetryLayer.h"
#include "modes/case/ScoreLayer.h"
#include "modes/case/StartDialog.h"

// The registry keeps the link from name to type, so renaming a class here means deciding on its
// string as well. FamilyClearLayer and FamilyMissLayer cannot be listed, being abstract.
void RegisterCaseFlowComponents(eng::ComponentRegistry& registry) {
  // overlays and labels
  registry.Register<ClassNameLabel>("ClassNameLabel");
  registry.Register<PlayTitleLayer>("PlayTitleLayer");
  registry.Register<FrontispieceLayer>("FrontispieceLayer");
  // dialogs
  registry.Register<StartDialog>("StartDialog");
  registry.Register<RestartDialog>("RestartDialog");
  // screens
  registry.Register<ClearLayer>("ClearLayer");
  registry.Register<MissLayer>("MissLayer");
  registry.Register<RetryLayer>("RetryLayer");
  registry.Register<NextLayer>("NextLayer");
  registry.Register<ResultLayer>("ResultLayer");
  registry.Register<ScoreLayer>("ScoreLayer");
  registry.Register<CushionLayer>("CushionLayer");
  registry.Register<ConfirmLayer>("ConfirmLayer");
}
