#include "modes/qfd/QFDStageSelectLayer.h"

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "modes/case/CasePlaySupport.h"
#include "modes/qfd/QFDFlow.h"

namespace {
eng::Text* TextAt(eng::GameObject& layer, const std::string& path) {
  eng::GameObject* o = layer.Find(path);
  return o ? o->GetComponent<eng::Text>() : nullptr;
}
}  // namespace

std::string QFDStageSelectLayer::TopLayerName() const { return QFDFlow::kTopLayer; }

std::string QFDStageSelectLayer::ClearCountText() const { return QFDFlow::ClearCountText(); }

void QFDStageSelectLayer::Initialize() {
  StageSelectLayer::Initialize();
  size_t cases = RemoteDataManager::GetData().size();
  eng::Log(std::to_string(cases));
  for (size_t i = 0; i < cases; ++i) RelabelEntry(std::to_string(i));
}

// The list showed the number as the scene's prefix + StageId, in the state's
// number colour, and the title in its title colour; here the number reads
// "CASE " before it (a plain number beside a case picture) and the colours change places.
void QFDStageSelectLayer::RelabelEntry(const std::string& name) {
  std::string entry = std::string(CANVAS_SCROLLVIEW_PATH) + name + "/Button";
  eng::Text* id = TextAt(gameObject(), entry + "/stage_text");
  eng::Text* title = TextAt(gameObject(), entry + "/title_text");
  if (id && !gameObject().Find(entry + "/Image")) id->SetText("CASE " + id->text());
  if (!id || !title) return;
  eng::Color idColor = id->color();
  id->SetColor(title->color());
  title->SetColor(idColor);
}

void QFDStageSelectLayer::OnPointerClickBtnListItem(const std::string& itemName) {
  if (onClicked()) return;
  int32_t index = CasePlaySupport::CaseIndexOf(itemName, -1);
  if (index < 0 || size_t(index) >= RemoteDataManager::GetData().size()) return;
  eng::GameObject* lock = gameObject().Find(std::string(CANVAS_SCROLLVIEW_PATH) + itemName + "/Button/lock");
  if (!lock || !lock->activeSelf()) {
    StageSelectLayer::OnPointerClickBtnListItem(itemName);
    return;
  }
  CasePlaySupport::PlayClick();
  auto* gm = GameManager::Instance();
  gm->SelectStageName = itemName;
  gm->SelectStageNumber = index;
  gm->CurrentSection = 0;
}
