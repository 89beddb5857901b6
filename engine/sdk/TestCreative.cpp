/*
 * Builds placeholder ad views from ordinary UI objects under the Canvas's System layer. BuildView
 * makes the labelled card or strip; BuildScreenView puts one at a screen position, and
 * BuildFullScreen puts one over a blocker with a close control. Views are found again by name, so
 * the layer itself holds the state. Sibling order decides what lies on top, which is why a new
 * screen view is moved after it is built.
 */
#include "engine/sdk/TestCreative.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

// Marks the root of a full-screen creative in the System layer.
class FullScreenMark : public Component {};

// A creative already destroyed does not count, even if it is still listed among the children.
bool IsFullScreen(const GameObject& obj) {
  return !obj.IsDestroyed() && obj.GetComponent<FullScreenMark>() != nullptr;
}

// With the anchors on the parent's corners and no size delta, the object keeps the parent's size
// when that changes.
void Fill(GameObject& obj) {
  obj.rect().SetAnchors({0, 0}, {1, 1});
  obj.rect().SetPivot({0.5f, 0.5f});
  obj.rect().SetAnchoredPosition({0, 0});
  obj.rect().SetSizeDelta({0, 0});
}

// The font size at which BuildView stops shrinking a detail line.
constexpr int kSmallestDetail = 12;

// Anchored at one point of the parent, with the pivot at the same point.
void Pin(GameObject& obj, Vec2 anchor, Vec2 position, Vec2 size) {
  obj.rect().SetAnchors(anchor, anchor);
  obj.rect().SetPivot(anchor);
  obj.rect().SetAnchoredPosition(position);
  obj.rect().SetSizeDelta(size);
}

// With raycast on, the image takes the taps that land on it; a decoration passes false to leave
// them to what lies behind.
Image* AddImage(GameObject& obj, Color color, bool raycast) {
  auto* image = obj.AddComponent<Image>();
  image->SetColor(color);
  image->SetRaycastTarget(raycast);
  return image;
}

}  // namespace

// Reuses a live layer and makes a new one only when none is left, stretched over the Canvas so
// that the ad positions refer to its edges.
GameObject* TestCreative::SystemLayer(Scene& scene) {
  auto* canvas = scene.FindObjectOfType<Canvas>();
  if (!canvas) return nullptr;
  GameObject& root = canvas->gameObject();
  for (auto& child : root.children())
    if (child->name() == "System" && !child->IsDestroyed()) return child.get();
  GameObject* system = root.AddChild("System");
  Fill(*system);
  return system;
}

// Unlike SystemLayer, this makes no layer, so a lookup leaves the scene as it was.
GameObject* TestCreative::Find(Scene* scene, std::string_view name) {
  if (!scene) return nullptr;
  auto* canvas = scene->FindObjectOfType<Canvas>();
  if (!canvas) return nullptr;
  GameObject* system = nullptr;
  for (auto& child : canvas->gameObject().children())
    if (child->name() == "System" && !child->IsDestroyed()) system = child.get();
  if (!system) return nullptr;
  for (auto& child : system->children())
    if (child->name() == name && !child->IsDestroyed()) return child.get();
  return nullptr;
}

void TestCreative::Remove(Scene* scene, std::string_view name) {
  if (GameObject* obj = Find(scene, name)) scene->Destroy(obj);
}

Text* TestCreative::AddText(GameObject& parent, const std::string& name, const std::string& text, int fontSize,
                            Color color) {
  GameObject* obj = parent.AddChild(name);
  auto* t = obj->AddComponent<Text>();
  // Ids and titles must show exactly as given, even if they contain something that looks like
  // markup.
  t->SetRichText(false);
  t->SetText(text);
  t->SetFontSize(fontSize);
  t->SetColor(color);
  t->SetAlignment(TextAnchor::MiddleCenter);
  return t;
}

GameObject* TestCreative::AddControl(GameObject& parent, const std::string& name, const std::string& label,
                                     Vec2 size, Color color, std::function<void()> onClick) {
  GameObject* obj = parent.AddChild(name);
  obj->rect().SetSizeDelta(size);
  AddImage(*obj, color, true);
  // The font is 55% of the height, at most 40: a control 50 high gets 27, one 88 high gets 40
  // instead of 48.
  Text* text = AddText(*obj, "txt_label", label, int(std::min(size.y * 0.55f, 40.0f)), {0.08f, 0.08f, 0.1f, 1});
  Fill(text->gameObject());
  obj->AddComponent<Button>()->AddOnClick(std::move(onClick));
  return obj;
}

GameObject* TestCreative::BuildView(GameObject& parent, const std::string& name, Vec2 size, const std::string& title,
                                    const std::vector<std::string>& lines, std::function<void()> onClick) {
  GameObject* view = parent.AddChild(name);
  view->rect().SetSizeDelta(size);
  AddImage(*view, kBackground, true);
  // Without onClick there is no Button, but the background is still a raycast target.
  if (onClick) view->AddComponent<Button>()->AddOnClick(std::move(onClick));

  // A short view (a banner) puts the tag at the left and one line of text beside it.
  bool strip = size.y < 160;
  // For a 320 x 50 strip the tag is 55 x 25, placed 12 from the left and 12.5 down, which centres
  // it vertically.
  float tagH = strip ? size.y * 0.5f : 48;
  GameObject* tag = view->AddChild("tag_test");
  Pin(*tag, {0, 1}, {strip ? 12.0f : 16.0f, strip ? -(size.y - tagH) / 2 : -16.0f}, {tagH * 2.2f, tagH});
  AddImage(*tag, kTag, false);
  Fill(AddText(*tag, "txt_tag", "TEST", int(tagH * 0.62f), {0.08f, 0.08f, 0.1f, 1})->gameObject());

  if (strip) {
    std::string all = title;
    for (auto& l : lines) all += "  " + l;
    Text* t = AddText(*view, "txt_title", all, int(size.y * 0.26f), kTitle);
    // The 36 is three margins of 12: left of the tag, between tag and text, and right of the text.
    // At 320 x 50 the text is 229 wide, from 79 to 308.
    Pin(t->gameObject(), {1, 0.5f}, {-12, 0}, {size.x - tagH * 2.2f - 36, size.y});
    t->gameObject().rect().SetPivot({1, 0.5f});
    t->SetAlignment(TextAnchor::MiddleLeft);
    return view;
  }
  // Offsets run downwards from the top edge. The tag ends at -64, the title takes -96 to -152, and
  // the detail lines start at -160, 44 apart and 40 high.
  float top = -96;
  Text* t = AddText(*view, "txt_title", title, 36, kTitle);
  Pin(t->gameObject(), {0.5f, 1}, {0, top}, {size.x - 32, 56});
  top -= 64;
  for (size_t i = 0; i < lines.size(); ++i) {
    Text* line = AddText(*view, "txt_line" + std::to_string(i), lines[i], 24, kDetail);
    line->SetWrap(false);  // an id must stay on one line
    Pin(line->gameObject(), {0.5f, 1}, {0, top}, {size.x - 32, 40});
    // ...and inside the creative: a long unit id gets a smaller font.
    while (line->fontSize() > kSmallestDetail && line->PreferredWidth() > size.x - 32)
      line->SetFontSize(line->fontSize() - 1);
    top -= 44;
  }
  return view;
}

GameObject* TestCreative::BuildScreenView(Scene& scene, const std::string& name, Vec2 size,
                                          AdViewPosition position, Vec2 offset, const std::string& title,
                                          const std::vector<std::string>& lines, std::function<void()> onClick) {
  // The older view goes first, so that a later Find by this name gets the new one.
  Remove(&scene, name);
  GameObject* system = SystemLayer(scene);
  if (!system) return nullptr;
  GameObject* view = BuildView(*system, name, size, title, lines, std::move(onClick));
  Place(*view, position, offset);
  // The view was added after its siblings, so without this step it would cover a full-screen
  // creative that is up.
  KeepBelowFullScreen(*view);
  return view;
}

void TestCreative::KeepBelowFullScreen(GameObject& view) {
  GameObject* system = view.parent();
  if (!system) return;
  int own = view.SiblingIndex();
  // Only lower siblings matter, as higher ones already lie over the view. In [banner, full-screen,
  // view] the view is at 2 and the match at 1, so the view takes index 1 and the full-screen
  // creative follows it.
  for (int i = 0; i < own; ++i)
    if (IsFullScreen(*system->child(size_t(i)))) {
      view.SetSiblingIndex(i);
      return;
    }
}

GameObject* TestCreative::BuildFullScreen(Scene& scene, const std::string& name, const std::string& title,
                                          const std::vector<std::string>& lines, std::function<void()> onClick,
                                          std::function<void()> onClose) {
  GameObject* system = SystemLayer(scene);
  if (!system) {
    LogWarning("TestCreative: the scene has no Canvas; '" + name + "' is not drawn");
    return nullptr;
  }
  GameObject* root = system->AddChild(name);
  // KeepBelowFullScreen recognises the creative by this mark, whatever its name.
  root->AddComponent<FullScreenMark>();
  Fill(*root);
  AddImage(*root, kBlocker, true);  // takes every tap meant for the game below
  // Only the card gets onClick; a tap on the blocker around it is taken and does nothing.
  GameObject* card = BuildView(*root, "card", {640, 960}, title, lines, std::move(onClick));
  Pin(*card, {0.5f, 0.5f}, {0, -20}, {640, 960});
  // Added after the card, so the close control lies on top where the two overlap.
  GameObject* close = AddControl(*root, kCloseName, "×", {88, 88}, {0.86f, 0.86f, 0.88f, 1}, std::move(onClose));
  Pin(*close, {1, 1}, {-24, -24}, {88, 88});
  return root;
}

void TestCreative::Place(GameObject& view, AdViewPosition position, Vec2 offset) {
  // Pin writes the size again, so it is read first. The size delta is the real size only while the
  // anchors coincide, so a stretched view does not fit here.
  Vec2 size = view.rect().sizeDelta();
  switch (position) {
    // Pin puts the pivot on the anchor too, so with a zero offset the view's bottom edge touches
    // the bottom of the layer.
    case AdViewPosition::BottomCenter: Pin(view, {0.5f, 0}, offset, size); break;
    case AdViewPosition::Center: Pin(view, {0.5f, 0.5f}, offset, size); break;
    case AdViewPosition::TopCenter: Pin(view, {0.5f, 1}, offset, size); break;
    case AdViewPosition::Custom: Pin(view, {0, 0}, offset, size); break;
  }
}

std::string TestCreative::TextOf(const GameObject* creative, std::string_view path) {
  if (!creative) return "";
  // The argument is tried as a path first and then as a bare name, so a nested label can be found
  // without its full path.
  GameObject* obj = creative->Find(path);
  if (!obj) obj = creative->FindByName(path);
  Text* t = obj ? obj->GetComponent<Text>() : nullptr;
  return t ? t->text() : "";
}

}  // namespace eng
