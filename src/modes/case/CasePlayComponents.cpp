/*
 * Puts the case lists, the play screen and its helpers into the component registry, each under its
 * own class name.
 */
#include "engine/scene/ComponentRegistry.h"
#include "modes/case/CaseComponents.h"
#include "modes/case/ListLayer.h"
#include "modes/case/MojiSelectionDialog.h"
#include "modes/case/PictureTap.h"
#include "modes/case/PlayLayer.h"
#include "modes/case/PlayWordController.h"
#include "modes/case/StageSelectLayer.h"
#include "modes/case/StageSelectPageLayer.h"

// A new component of the play side needs its header above and a line here, with the string spelled
// as the class.
void RegisterCasePlayComponents(eng::ComponentRegistry& registry) {
  registry.Register<StageSelectLayer>("StageSelectLayer");
  registry.Register<StageSelectPageLayer>("StageSelectPageLayer");
  registry.Register<ListLayer>("ListLayer");
  registry.Register<PlayLayer>("PlayLayer");
  registry.Register<PlayWordController>("PlayWordController");
  registry.Register<PictureTap>("PictureTap");
  registry.Register<MojiSelectionDialog>("MojiSelectionDialog");
}
