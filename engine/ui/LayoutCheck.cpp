#include "engine/ui/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace eng::LayoutCheck {

namespace {

bool g_enabled = false;
// Glyph edges and rounding: a text this close to its box still fits.
constexpr float kSlack = 1.5f;
// A picture panel's frame and shadow: text keeps off this margin of its rect.
constexpr float kFrame = 16;

std::string Size(float w, float h) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0fx%.0f", w, h);
  return buf;
}

bool GroupsShow(const GameObject& obj) {
  for (const GameObject* o = &obj; o; o = o->parent())
    if (auto* group = o->GetComponent<CanvasGroup>(); group && group->alpha() <= 0) return false;
  return true;
}

bool Visible(const GameObject& obj, const Text& text) {
  return !text.text().empty() && text.alpha() > 0 && text.enabled() && GroupsShow(obj);
}

// Where the laid-out lines sit inside the box (the box's own space), by the alignment.
Rect InkBounds(const Rect& box, float width, float height, TextAnchor a) {
  int column = int(a) % 3, row = int(a) / 3;
  float x = box.x + (box.w - width) * 0.5f * float(column);
  float y = box.y + (box.h - height) * (1 - 0.5f * float(row));
  return {x, y, width, height};
}

Rect Inset(Rect r, float by) { return {r.x + by, r.y + by, std::max(0.f, r.w - 2 * by), std::max(0.f, r.h - 2 * by)}; }

// A panel's frame grows with the panel up to kFrame; a background as large as the
// screen has none (its edge is the screen's).
float FrameOf(const Rect& panel, const Rect& screen) {
  if (panel.w >= screen.w - kSlack && panel.h >= screen.h - kSlack) return 0;
  return std::min(kFrame, 0.07f * std::min(panel.w, panel.h));
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.x + inner.w <= outer.x + outer.w + kSlack &&
         inner.y + inner.h <= outer.y + outer.h + kSlack;
}

struct Drawn {
  GameObject* obj;
  Text* text;    // a text, or
  Image* image;  // a picture or a coloured panel
};

// The shown texts and panels below `obj`, in drawing order.
void Collect(GameObject& obj, std::vector<Drawn>& out) {
  if (!obj.activeSelf()) return;
  if (auto* text = obj.GetComponent<Text>(); text && Visible(obj, *text)) out.push_back({&obj, text, nullptr});
  if (auto* image = obj.GetComponent<Image>(); image && image->enabled() && image->alpha() > 0 && GroupsShow(obj))
    out.push_back({&obj, nullptr, image});
  for (auto& child : obj.children()) Collect(*child, out);
}

const GameObject* ScrollContentHolding(const GameObject& obj) {
  for (const GameObject* o = obj.parent(); o; o = o->parent())
    if (auto* scroll = o->GetComponent<ScrollRect>(); scroll && scroll->content())
      for (const GameObject* c = &obj; c; c = c->parent())
        if (c == scroll->content()) return scroll->content();
  return nullptr;
}

// The panel a text is drawn on: the last one drawn before it under the middle of its lines.
const GameObject* Backdrop(const std::vector<Drawn>& drawn, size_t textIndex, Vec2 centre) {
  for (size_t i = textIndex; i-- > 0;)
    if (Rect r = drawn[i].obj->rect().CanvasBounds(); drawn[i].image && r.w >= 1 && r.h >= 1 && r.Contains(centre))
      return drawn[i].obj;
  return nullptr;
}

Rect InkOf(GameObject& obj, Text& text, Vec2 need) {
  Rect box = obj.rect().LocalRect();
  Rect inkLocal = InkBounds(box, std::min(need.x, box.w), std::min(need.y, box.h), text.alignment());
  Affine toCanvas = obj.rect().LocalToCanvas();
  Vec2 a = toCanvas.Apply({inkLocal.x, inkLocal.y});
  Vec2 b = toCanvas.Apply({inkLocal.x + inkLocal.w, inkLocal.y + inkLocal.h});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

void CheckText(const std::vector<Drawn>& drawn, size_t index, const Rect& screen, std::vector<std::string>& faults) {
  GameObject& obj = *drawn[index].obj;
  Text& text = *drawn[index].text;
  Rect box = obj.rect().LocalRect();
  Rect shown = obj.rect().CanvasBounds();
  if (shown.w < 1 || shown.h < 1) return;  // scaled away: nothing is drawn
  Vec2 need{text.PreferredWidth(), text.PreferredHeight()};
  const GameObject* content = ScrollContentHolding(obj);
  if (!content && (need.x > box.w + kSlack || need.y > box.h + kSlack)) {
    faults.push_back(std::string(kLogPrefix) + "text does not fit its box: " + obj.Path() + " (needs " +
                     Size(need.x, need.y) + ", has " + Size(box.w, box.h) + ")");
    return;
  }
  if (content) return;  // scrolled out of view is no fault
  Rect ink = InkOf(obj, text, need);
  const GameObject* on = Backdrop(drawn, index, ink.Center());
  if (!on) return;
  Rect bounds = on->rect().CanvasBounds();
  if (!on->GetComponent<Image>()->sprite().empty()) bounds = Inset(bounds, FrameOf(bounds, screen));
  if (!Inside(ink, bounds))
    faults.push_back(std::string(kLogPrefix) + "text runs outside its panel: " + obj.Path() + " over " + on->Path() +
                     " (text " + Size(ink.w, ink.h) + " at " + Size(ink.x, ink.y) + ", panel " + Size(bounds.w, bounds.h) +
                     " at " + Size(bounds.x, bounds.y) + ")");
}

// The canvas the root is drawn on.
Rect ScreenOf(const GameObject& root) {
  const GameObject* screen = &root;
  for (const GameObject* o = &root; o; o = o->parent())
    if (o->GetComponent<Canvas>()) screen = o;
  return screen->rect().CanvasBounds();
}

}  // namespace

void SetEnabled(bool on) { g_enabled = on; }
bool enabled() { return g_enabled; }

std::vector<std::string> CheckTexts(GameObject& root, bool log) {
  std::vector<std::string> faults;
  std::vector<Drawn> drawn;
  if (root.activeInHierarchy()) Collect(root, drawn);
  for (size_t i = 0; i < drawn.size(); ++i)
    if (drawn[i].text) CheckText(drawn, i, ScreenOf(root), faults);
  if (log)
    for (auto& f : faults) LogWarning(f);
  return faults;
}

}  // namespace eng::LayoutCheck
