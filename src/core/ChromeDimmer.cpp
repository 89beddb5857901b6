/*
 * Keeps one shared list of enabled backdrops and, on each Update, copies the colour with the
 * highest effective alpha onto a full-size child of the header and of each banner. Sources join
 * and leave the list through their enable and disable hooks. The strongest colour is worked out
 * afresh every time, so only the dim children persist between updates.
 */
#include "core/ChromeDimmer.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {
constexpr const char* kDimName = "chrome_dim";
constexpr const char* kBannerPrefix = "AdBanner";

std::vector<DimSource*>& Sources() {
  static std::vector<DimSource*> sources;
  return sources;
}

// The colour a backdrop shows with: its own alpha times its groups'.
eng::Color Shown(const eng::GameObject& obj) {
  auto* image = obj.GetComponent<eng::Image>();
  if (!image || !image->enabled()) return {0, 0, 0, 0};
  eng::Color c = image->color();
  // Group alphas multiply up to the root: an image at 0.8 under two groups at 0.5 shows at 0.2.
  for (const eng::GameObject* o = &obj; o; o = o->parent())
    if (auto* group = o->GetComponent<eng::CanvasGroup>()) c.a *= group->alpha();
  return c;
}
}  // namespace

void DimSource::OnEnable() {
  auto& s = Sources();
  if (std::find(s.begin(), s.end(), this) == s.end()) s.push_back(this);
}

// The list holds plain pointers, so a source must leave before it dies. Erasing an absent pointer
// does nothing, so disable followed by destroy is fine.
void DimSource::OnDisable() { std::erase(Sources(), this); }

eng::Image* ChromeDimmer::DimOf(eng::GameObject& over) {
  eng::GameObject* dim = over.FindByName(kDimName);
  if (!dim) {
    dim = over.AddChild(kDimName);
    dim->rect().SetAnchors({0, 0}, {1, 1});
    dim->rect().SetSizeDelta({0, 0});
    dim->AddComponent<eng::Image>();
  }
  return dim->GetComponent<eng::Image>();
}

void ChromeDimmer::Update() {
  eng::Color strongest{0, 0, 0, 0};
  for (DimSource* source : Sources())
    if (source->gameObject().activeInHierarchy())
      if (eng::Color c = Shown(source->gameObject()); c.a > strongest.a) strongest = c;
  const bool dimmed = strongest.a > 0.01f;
  std::vector<eng::GameObject*> chrome{&gameObject()};
  if (eng::GameObject* system = gameObject().scene().Find("System"))
    for (auto& child : system->children())
      if (child->name().rfind(kBannerPrefix, 0) == 0) chrome.push_back(child.get());
  for (eng::GameObject* over : chrome) {
    eng::GameObject* existing = over->FindByName(kDimName);
    // Without a backdrop no dim child is created, but an existing one goes on to be switched off
    // below.
    if (!dimmed && !existing) continue;
    eng::Image* dim = DimOf(*over);
    dim->SetColor(strongest);
    if (dim->gameObject().activeSelf() != dimmed) dim->gameObject().SetActive(dimmed);
  }
}
