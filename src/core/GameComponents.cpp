/*
 * Binds the names used in scene files to the C++ component types, all in one registry passed in by
 * the caller. The engine's own types go in first, then the core managers, controls, screens and
 * dialogs listed here, and last the types of the ad, tracking, mode and animation modules, which
 * add themselves through their own functions. A type that is missing from this chain cannot be
 * named by a scene.
 */
#include "core/GameComponents.h"

#include "content/RemoteDataManager.h"
#include "core/ChromeDimmer.h"
#include "core/ConfigDialog.h"
#include "core/FadeLayer.h"
#include "core/GameManager.h"
#include "core/Header.h"
#include "core/LayerManager.h"
#include "core/ModelManager.h"
#include "core/OpeningLayer.h"
#include "core/ParticleManager.h"
#include "core/ProfileLayer.h"
#include "core/SceneClick.h"
#include "core/HelpDialog.h"
#include "core/InfomationDialog.h"
#include "core/NetworkDialog.h"
#include "core/OffLineDialog.h"
#include "core/TutorialDialog.h"
#include "core/SplashLayer.h"
#include "core/Timer.h"
#include "core/TopLayer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"
#include "ads/AdsComponents.h"
#include "ads/TrapComponents.h"
#include "anim/AnimComponents.h"
#include "modes/case/CaseComponents.h"
#include "modes/comparison/ComparisonComponents.h"
#include "modes/item/ItemComponents.h"
#include "modes/itemtool/ItemToolComponents.h"
#include "modes/kq/KQComponents.h"
#include "modes/mojiire/MojiireComponents.h"
#include "modes/order/OrderComponents.h"
#include "modes/qfd/QFDComponents.h"
#include "modes/quiz/QuizComponents.h"
#include "modes/shindan/ShindanComponents.h"
#include "progress/ClassDialog.h"
#include "progress/ClassManager.h"
#include "progress/PointMater.h"
#include "progress/SaveManager.h"
#include "progress/SoundManager.h"
#include "tracking/TrackingComponents.h"

void RegisterGameComponents(eng::ComponentRegistry& r) {
  eng::RegisterEngineComponents(r);
  // managers
  r.Register<GameManager>("GameManager");
  // The order of these lines does not decide the order of start-up: GameManager::Start initializes
  // the model, UI, layer and particle managers itself, in its own sequence.
  r.Register<LayerManager>("LayerManager");
  r.Register<UIManager>("UIManager");
  r.Register<ModelManager>("ModelManager");
  r.Register<ParticleManager>("ParticleManager");
  r.Register<RemoteDataManager>("RemoteDataManager");
  r.Register<SaveManager>("SaveManager");
  r.Register<SoundManager>("SoundManager");
  r.Register<ClassManager>("ClassManager");
  // controls
  r.Register<CustomClickEvent>("CustomClickEvent");
  r.Register<VX_Button>("VX_Button");
  r.Register<SceneClick>("SceneClick");
  r.Register<Timer>("Timer");
  r.Register<PointMater>("PointMater");
  // screens
  r.Register<FadeLayer>("FadeLayer");
  r.Register<SplashLayer>("SplashLayer");
  r.Register<TopLayer>("TopLayer");
  r.Register<ProfileLayer>("ProfileLayer");
  r.Register<OpeningLayer>("OpeningLayer");
  // dialogs
  r.Register<Header>("Header");
  r.Register<ChromeDimmer>("ChromeDimmer");
  r.Register<DimSource>("DimSource");
  r.Register<OffLineDialog>("OffLineDialog");
  r.Register<NetworkDialog>("NetworkDialog");
  r.Register<HelpDialog>("HelpDialog");
  // The string is what a scene file has to contain, letter for letter. Changing its spelling, even
  // along with the class name, means changing the scenes that use it.
  r.Register<InfomationDialog>("InfomationDialog");
  r.Register<TutorialDialog>("TutorialDialog");
  r.Register<ConfigDialog>("ConfigDialog");
  r.Register<ClassDialog>("ClassDialog");

  // Each module receives the same registry, so names have to be unique across modules as well as
  // within this list. A new component of a module belongs in that module's function.
  RegisterAdsComponents(r);
  RegisterTrapComponents(r);
  RegisterTrackingComponents(r);
  // The case mode is split over three functions, and all three calls are needed to cover its
  // types.
  RegisterCasePlayComponents(r);
  RegisterCaseFlowComponents(r);
  RegisterCaseDialogComponents(r);
  RegisterComparisonComponents(r);
  RegisterOrderComponents(r);
  RegisterItemToolComponents(r);
  RegisterMojiireComponents(r);
  RegisterQuizComponents(r);
  RegisterShindanComponents(r);
  RegisterItemComponents(r);
  RegisterKQComponents(r);
  RegisterQFDComponents(r);
  RegisterAnimationComponents(r);
}
